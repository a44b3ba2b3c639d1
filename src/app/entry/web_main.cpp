// curvarium in the browser: the program on the page's canvas.
//
// The page hands over the address's settings as the window's settings (letter=... becomes the
// command-line tail, adapter=... CURVARIUM_ADAPTER, trace=... CURVARIUM_TRACE_MS, screen_copy=...
// CURVARIUM_SCREEN_COPY), and the menu's fields from the address (F=X^2-2&xleft=-5) or as the
// page's storage kept them; a setting that cannot be used is shown on the page in one line, in
// Spanish, with a button that starts with the defaults, and nothing starts. There is no command
// interpreter (F10 tells the user it cannot be started); each report is offered as a PDF
// document that the page can also print, and as text; each CGA screen copy also as a PNG file.

#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/entry/page_settings.h"
#include "app/launch.h"
#include "platform/pc/pc.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_printer.h"
#include "platform/web/web_host.h"

// The page reads the text cells through this (its tests compare them with the headless PC's).
extern "C" EMSCRIPTEN_KEEPALIVE const char* curvarium_text_cells(void* host) {
    return host ? static_cast<curvarium::WebHost*>(host)->TextCells() : "";
}

// Whether the screen is in its text mode (the page's screen-reader mirror reads it differently).
extern "C" EMSCRIPTEN_KEEPALIVE int curvarium_text_mode(void* host) {
    return host && static_cast<curvarium::WebHost*>(host)->InTextMode() ? 1 : 0;
}

// A key of the page's key bar: the PC's key as the program's prompt named it.
extern "C" EMSCRIPTEN_KEEPALIVE void curvarium_press_key(void* host, int extended, int code) {
    if (host)
        static_cast<curvarium::WebHost*>(host)->PressKey(
            {extended != 0, static_cast<std::uint8_t>(code)});
}

using namespace curvarium;

int main(int argc, char** argv) {
    LaunchSettings settings;
    for (int i = 1; i < argc; ++i) settings.letter += (i > 1 ? " " : "") + std::string(argv[i]);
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
