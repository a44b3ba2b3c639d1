// curvarium in the browser: the program on the page's canvas.
//
// The page hands over the address's settings as the window's settings (letter=... becomes the
// command-line tail, adapter=... CURVARIUM_ADAPTER, trace=... CURVARIUM_TRACE_MS, screen_copy=...
// CURVARIUM_SCREEN_COPY); a setting that cannot be used is shown on the page in one line and
// nothing starts. There is no command
// interpreter (F10 tells the user it cannot be started); each report is offered as a PDF
// document that the page can also print, and as text; each CGA screen copy also as a PNG file.

#include <emscripten.h>

#include <iostream>
#include <string>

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

using namespace curvarium;

int main(int argc, char** argv) {
    LaunchSettings settings;
    for (int i = 1; i < argc; ++i) settings.letter += (i > 1 ? " " : "") + std::string(argv[i]);
    // The address's settings go by their names there: ?adapter=EGA&trace=0.
    std::optional<std::string> refused =
        ReadAdapter("adapter", EnvironmentSetting("CURVARIUM_ADAPTER"), settings);
    if (!refused)
        refused = ReadTraceMs("trace", EnvironmentSetting("CURVARIUM_TRACE_MS"), settings);
    if (!refused)
        refused =
            ReadScreenCopy("screen_copy", EnvironmentSetting("CURVARIUM_SCREEN_COPY"), settings);
    if (refused) {
        // Nothing starts: the page shows the message where it tells that the program ended.
        const std::string message = "curvarium: " + *refused;
        std::cerr << message << "\n";
        PageRefused(message.c_str());
        return 2;
    }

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
