#include "app/entry/page_program.h"

#include <iostream>

#include "app/entry/page_settings.h"
#include "app/launch.h"
#include "platform/pc/pc.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_printer.h"
#include "platform/web/web_host.h"

namespace curvarium {

int PageProgram(const std::vector<std::string>& args) {
    LaunchSettings settings;
    // The command-line tail is the address's letter=..., the one argument the page hands over.
    if (!args.empty()) settings.letter = args.front();
    // The address's settings go by their names there: ?adapter=EGA&trace=0. One that cannot be
    // used starts nothing: the page says why in Spanish, with a button that starts with the
    // defaults; the standard error (the browser's console) has the usual line.
    if (std::optional<PageRefusal> refused = ReadPageSettings(settings)) {
        std::cerr << "curvarium: " << refused->line << "\n";
        PageRefused(refused->page.c_str());
        return 2;
    }

    // The menu's fields from the page's address or its storage, checked as typed; the page
    // keeps them at each change and shares them by its link.
    for (int i = 0; i < PageStartFieldCount(); ++i)
        settings.fields.startValues.push_back({PageStartField(i, false), PageStartField(i, true)});
    settings.fields.notes = [](const std::vector<std::string>& notes) {
        std::string lines;
        for (const std::string& note : notes) lines += (lines.empty() ? "" : "\n") + note;
        PageFieldNotes(lines.c_str());
    };
    const auto handOn = [](bool keep) {
        return [keep](const std::vector<NamedValue>& values) {
            std::vector<const char*> names, texts;
            for (const NamedValue& value : values) {
                names.push_back(value.name.c_str());
                texts.push_back(value.value.c_str());
            }
            PageFields(names.data(), texts.data(), static_cast<int>(values.size()), keep);
        };
    };
    settings.fields.started = handOn(false);  // shared by the link, not yet kept
    settings.fields.changed = handOn(true);

    WebHost host;
    const int exitCode = RunLaunched(host, settings, [](Pc& pc) {
        PagePrinterDevices printer = MakePagePrinter();
        pc.SetPrinter(std::move(printer.port));
        pc.SetScreenPrintService(std::move(printer.screenPrint));
        // No command interpreter: F10 takes the road of one that cannot be started.
    });
    PageEnded(exitCode);
    return exitCode;
}

}  // namespace curvarium
