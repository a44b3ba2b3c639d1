/*
 * Turns the command line of curvarium-script into options, then plays the script on a headless
 * host with them. The script, the output folder, the settings and the exercise file are checked in
 * that order before the host is made, so a refusal returns 2 with nothing played. Fields to save
 * are written by a callback during the run, whose failure replaces the run's own exit code.
 */
#include "script/script_driver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/field_file.h"
#include "platform/files/replaced_file.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/pc.h"
#include "platform/printing/printers.h"
#include "platform/shell/system_shell.h"

namespace curvarium {

// On false, error holds the reason and options may be half filled. Options may stand before or
// after the script, and when one that takes a value is repeated the last value wins, except for
// --failing-allocations, which adds up.
bool ParseScriptOptions(const std::vector<std::string>& args, ScriptOptions& options,
                        std::string& error) {
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--out --no-shell" names a folder
        // "--no-shell". Moving i on keeps the loop from reading the value as an option.
        auto value = [&](std::string& target) {
            if (i + 1 >= args.size()) {
                error = MissingValue(a);
                return false;
            }
            target = args[++i];
            return true;
        };
        if (a == "--letter") {
            if (!value(options.launch.letter)) return false;
        } else if (a == "--adapter") {
            std::string adapter;
            if (!value(adapter)) return false;
            if (auto refused = ReadAdapter(a, adapter, options.launch)) {
                error = *refused;
                return false;
            }
        } else if (a == "--low-memory") {
            options.launch.pc.lowMemory = true;
        } else if (a == "--printer") {
            if (!value(options.launch.printer)) return false;
        } else if (a == "--printer-fails-at") {
            std::string count;
            if (!value(count)) return false;
            char* end = nullptr;
            const unsigned long long n = std::strtoull(count.c_str(), &end, 10);
            // The end pointer refuses trailing text such as "12x". strtoull accepts a minus and
            // wraps, so "-1" would pass as a huge count without the last test.
            if (count.empty() || *end != '\0' || count[0] == '-') {
                error = "--printer-fails-at takes a number of bytes";
                return false;
            }
            options.printerFailsAt = n;
        } else if (a == "--failing-allocations") {
            std::string list;
            if (!value(list)) return false;
            std::size_t at = 0;
            // The bound includes list.size() so that an empty list or a trailing comma yields an
            // empty item and is refused: in "3," the second pass starts at 2, the size.
            while (at <= list.size()) {
                std::size_t comma = std::min(list.find(',', at), list.size());
                const std::string item = list.substr(at, comma - at);
                char* end = nullptr;
                const long n = std::strtol(item.c_str(), &end, 10);
                if (item.empty() || *end != '\0' || n < 1 || n > 64) {
                    error = "--failing-allocations takes numbers from 1 to 64, split by commas";
                    return false;
                }
                // Allocation n is bit n - 1, so "1,3" sets bits 0 and 2. The 64-bit constant is
                // needed for 64, and a repeated number changes nothing.
                options.launch.pc.failingAllocations |= 1ull << (n - 1);
                at = comma + 1;
            }
        } else if (a == "--printer-offline") {
            options.printerOffline = true;
        } else if (a == "--no-shell") {
            options.launch.shellWanted = false;
        } else if (a == "--out") {
            if (!value(options.outDir)) return false;
        } else if (a == "--open") {
            if (!value(options.openPath)) return false;
        } else if (a == "--save-fields") {
            // A lone "-" or an empty argument is taken as the script's path, which is why
            // haveScript, not an empty path, tells whether one was given.
            if (!value(options.saveFieldsPath)) return false;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            error = UnknownOption("curvarium-script", a);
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
    // The error code keeps a filesystem error from throwing. The result of creating is not looked
    // at, since the folder test below decides: a folder already there passes, a plain file of that
    // name does not.
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (!std::filesystem::is_directory(options.outDir, ec)) {
        // Shots that cannot be written would make a run look good while it proved nothing.
        std::cerr << "curvarium-script: cannot write shots into " << options.outDir << "\n";
        return 2;
    }

    LaunchSettings settings = options.launch;
    if (settings.shellWanted) ReadShell(EnvironmentSetting("CURVARIUM_SHELL"), settings);
    // The default comes in only when --printer gave nothing or an empty value.
    if (settings.printer.empty()) settings.printer = DefaultPrinterPath();
    if (auto refused = ReadScreenCopy("CURVARIUM_SCREEN_COPY",
                                      EnvironmentSetting("CURVARIUM_SCREEN_COPY"), settings)) {
        std::cerr << "curvarium-script: " << *refused << "\n";
        return 2;
    }
    if (!options.openPath.empty()) {
        std::string reason;
        std::optional<std::string> fields =
            ReadSmallFile(options.openPath, kFieldFileLimit, reason);
        if (!fields) {
            std::cerr << "curvarium-script: cannot open " << reason << "\n";
            return 2;
        }
        // Notes on the file's text are printed but do not stop the run. Those handed to the
        // callback below come out with the same prefix.
        std::vector<std::string> notes;
        settings.fields.startValues = ParseFieldFile(*fields, notes);
        for (const std::string& note : notes)
            std::cerr << "curvarium-script: " << options.openPath << ": " << note << "\n";
        settings.fields.notes = [&options](const std::vector<std::string>& notes) {
            for (const std::string& note : notes)
                std::cerr << "curvarium-script: " << options.openPath << ": " << note << "\n";
        };
    }
    // Starts true so that a run not asked to save keeps its exit code. The callback holds it by
    // reference, so it must outlive RunLaunched.
    bool saved = true;
    if (!options.saveFieldsPath.empty()) {
        settings.fields.atEnd = [&options, &saved](const std::vector<NamedValue>& values) {
            std::string reason;
            saved = ReplaceFile(options.saveFieldsPath, FieldFileText(values), reason);
            if (!saved) std::cerr << "curvarium-script: cannot save the fields: " << reason << "\n";
        };
    }
    // The parsed items are moved into the host, so script must not be read after this.
    HeadlessHost host(std::move(script.items), options.outDir);
    const int exitCode = RunLaunched(host, settings, [&](Pc& pc) {
        ConnectPrinter(pc, settings.printer, options.printerOffline, options.printerFailsAt);
        if (settings.shellWanted) pc.SetCommandInterpreter(MakeSystemShell(settings.shell));
    });
    // Fields asked for and not written would look like an exercise made while none was.
    return saved ? exitCode : 2;
}

}  // namespace curvarium
