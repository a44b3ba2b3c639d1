// curvarium in the browser: the program on the page's canvas.
//
// The page hands over the address's settings as the window's settings (letter=... becomes the
// command-line tail, adapter=... CURVARIUM_ADAPTER, trace=... CURVARIUM_TRACE_MS). There is no
// command interpreter (F10 tells the user it cannot be started); each report and each CGA screen
// copy is offered for download.

#include <emscripten.h>

#include <iostream>
#include <optional>
#include <string>

#include "app/entry/launch_settings.h"
#include "app/startup.h"
#include "core/program.h"
#include "platform/pc.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_printer.h"
#include "platform/web/web_host.h"

// The page reads the text cells through this (its tests compare them with the headless PC's).
extern "C" EMSCRIPTEN_KEEPALIVE const char* curvarium_text_cells(void* host) {
    return host ? static_cast<curvarium::WebHost*>(host)->TextCells() : "";
}

using namespace curvarium;

int main(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);

    PcSettings settings;
    std::optional<Adapter> adapter = AdapterSetting(Setting("CURVARIUM_ADAPTER"));
    std::optional<double> traceMs = TraceSetting(Setting("CURVARIUM_TRACE_MS"));
    if (!adapter) {
        std::cerr << "curvarium: adapter must be VGA, EGA, CGA or NONE\n";
        return 2;
    }
    if (!traceMs) {
        std::cerr << "curvarium: trace must be a whole number of milliseconds (0 = no pacing)\n";
        return 2;
    }
    settings.adapter = *adapter;

    WebHost host;
    Pc pc(settings);
    pc.AttachHost(&host);
    pc.SetPrinter(std::make_unique<PagePrinter>());
    pc.SetScreenPrintService(std::make_unique<PageScreenCopy>());
    // No command interpreter: F10 takes the road of one that cannot be started.

    Program program(pc, tail);
    program.sweepDurationMs = *traceMs;
    int exitCode = 0;
    try {
        RunProgram(program);
    } catch (const RunEnded& end) {
        exitCode = end.exitCode();
    }
    PageEnded(exitCode);
    return exitCode;
}
