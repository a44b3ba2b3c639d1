// curvarium: the program in a window.
//
// The command-line arguments, joined with blanks, are the command-line tail the program reads
// its option letter from. Settings from the environment:
//   CURVARIUM_ADAPTER   the best display adapter the emulated PC carries: VGA (the default),
//                       EGA, CGA or NONE; the program falls back from it as it would on such a
//                       machine.
//   CURVARIUM_PRINTER   the file or device that receives the printer output (default
//                       curvarium-printer.txt in the current folder); screen copies are written
//                       next to it as curvarium-screen-NNN.png.
//   CURVARIUM_TRACE_MS  how long tracing one function across the screen takes, in milliseconds
//                       (default 500, so that the curve is seen growing and ESC can stop it);
//                       0 = as fast as the machine can.
// An empty setting is the same as none.

#include <iostream>
#include <optional>
#include <string>

#include "app/entry/launch_settings.h"
#include "app/startup.h"
#include "core/program.h"
#include "platform/pc.h"
#include "platform/printers.h"
#include "platform/sdl/sdl_host.h"
#include "platform/shell/system_shell.h"

namespace {

using namespace curvarium;

constexpr const char* kHelp =
    "usage: curvarium [LETTER]\n"
    "CURVARIUM, a function plotter and calculus study tool, in a window (see curvarium(1)).\n"
    "\n"
    "LETTER (the command-line tail, any case) chooses the display:\n"
    "  (none)  the best mode of the PC: VGA, else EGA, else CGA\n"
    "  E       EGA 640x350          C or 1  CGA 320x200, four colours\n"
    "  2       CGA 640x200, two colours\n"
    "  R       fast: every other column is plotted\n"
    "  M       no screen saving: every return to the graph redraws it\n"
    "  N       the report prints no screen copy\n"
    "\n"
    "Environment:\n"
    "  CURVARIUM_ADAPTER   VGA, EGA, CGA or NONE: the best adapter of the PC (default VGA)\n"
    "  CURVARIUM_PRINTER   file or device for the printer (default curvarium-printer.txt);\n"
    "                      a name ending in .pdf makes a PDF document of each report\n"
    "  CURVARIUM_TRACE_MS  milliseconds to trace one function, 0 to 600000 (default 500)\n"
    "  SHELL               the command interpreter of F10 (default /bin/sh)\n"
    "\n"
    "Window keys: Alt+Enter full screen; F12 copies the screen to curvarium-NNN.png.\n"
    "  --help     shows this help\n"
    "  --version  shows the version\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::cout << kHelp;
            return 0;
        }
        if (a == "--version") {
            std::cout << "curvarium " << CURVARIUM_VERSION << "\n";
            return 0;
        }
    }
    std::string tail;
    for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);

    PcSettings settings;
    if (auto adapter = AdapterSetting(Setting("CURVARIUM_ADAPTER"))) {
        settings.adapter = *adapter;
    } else {
        std::cerr << "curvarium: CURVARIUM_ADAPTER must be VGA, EGA, CGA or NONE\n";
        return 2;
    }
    const std::string traceText = Setting("CURVARIUM_TRACE_MS");
    std::optional<double> traceMs = TraceSetting(traceText);
    if (!traceMs) {
        std::cerr << "curvarium: CURVARIUM_TRACE_MS must be a whole number of milliseconds from 0 "
                     "to "
                  << kMaxTraceMs << " (0 = no pacing), not \"" << traceText << "\"\n";
        return 2;
    }
    std::string error;
    std::unique_ptr<SdlHost> host = CreateSdlHost(error);
    if (!host) {
        std::cerr << "curvarium: cannot open a window: " << error << "\n";
        return 1;
    }
    Pc pc(settings);
    pc.AttachHost(host.get());
    std::string printerPath = DefaultPrinterPath();
    ConnectPrinter(pc, printerPath);
    pc.SetCommandInterpreter(MakeSystemShell());

    Program program(pc, tail);
    program.sweepDurationMs = *traceMs;
    try {
        RunProgram(program);
    } catch (const RunEnded& end) {
        return end.exitCode();
    }
    return 0;
}
