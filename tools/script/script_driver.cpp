#include "script/script_driver.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/startup.h"
#include "core/program.h"
#include "platform/headless_host.h"
#include "platform/pc.h"
#include "platform/printers.h"
#include "platform/script.h"
#include "platform/shell/system_shell.h"

namespace curvarium {

bool ParseScriptOptions(const std::vector<std::string>& args, ScriptOptions& options,
                        std::string& error) {
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            target = args[++i];
            return true;
        };
        if (a == "--letter") {
            if (!value(options.letter)) return false;
        } else if (a == "--adapter") {
            if (!value(options.adapter)) return false;
            if (options.adapter != "VGA" && options.adapter != "EGA" && options.adapter != "CGA" &&
                options.adapter != "NONE") {
                error = "--adapter takes VGA, EGA, CGA or NONE";
                return false;
            }
        } else if (a == "--low-memory") {
            options.lowMemory = true;
        } else if (a == "--printer") {
            if (!value(options.printerPath)) return false;
        } else if (a == "--printer-offline") {
            options.printerOffline = true;
        } else if (a == "--out") {
            if (!value(options.outDir)) return false;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            error = "unknown option " + a;
            return false;
        } else if (!haveScript) {
            options.scriptPath = a;
            haveScript = true;
        } else {
            error = "only one script can be run";
            return false;
        }
    }
    if (!haveScript) {
        error = "no script given";
        return false;
    }
    return true;
}

int RunScriptDriver(const ScriptOptions& options) {
    std::ifstream in(options.scriptPath, std::ios::binary);
    if (!in) {
        std::cerr << "curvarium-script: cannot read " << options.scriptPath << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptParseResult script = ParseScript(text.str());
    if (!script.ok) {
        std::cerr << options.scriptPath << ":" << script.errorLine << ":" << script.errorColumn
                  << ": " << script.error << "\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (!std::filesystem::is_directory(options.outDir, ec)) {
        // Shots that cannot be written would make a run look good while it proved nothing.
        std::cerr << "curvarium-script: cannot write shots into " << options.outDir << "\n";
        return 2;
    }

    PcSettings settings;
    settings.adapter = options.adapter == "EGA"    ? Adapter::Ega
                       : options.adapter == "CGA"  ? Adapter::Cga
                       : options.adapter == "NONE" ? Adapter::None
                                                   : Adapter::Vga;
    settings.lowMemory = options.lowMemory;
    Pc pc(settings);
    HeadlessHost host(std::move(script.items), options.outDir);
    pc.AttachHost(&host);
    std::string printerPath =
        options.printerPath.empty() ? DefaultPrinterPath() : options.printerPath;
    if (options.printerOffline)
        pc.SetPrinter(std::make_unique<OfflinePrinter>());
    else
        pc.SetPrinter(std::make_unique<FilePrinter>(printerPath));
    pc.SetScreenPrintService(std::make_unique<PngScreenPrinter>(
        (std::filesystem::path(printerPath).parent_path() / "curvarium-screen").string()));
    pc.SetCommandInterpreter(MakeSystemShell());

    Program program(pc, options.letter);
    try {
        RunProgram(program);
    } catch (const RunEnded& end) {
        return end.exitCode();
    }
}

}  // namespace curvarium
