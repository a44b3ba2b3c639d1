// The window program: its help, its settings and its start.
//
// The command-line arguments that are not options, joined with blanks, are the command-line tail
// the program reads its option letter from. Options: --printer TARGET (instead of
// CURVARIUM_PRINTER), --help (-h), --version. Settings from the environment:
//   CURVARIUM_ADAPTER   the best display adapter the emulated PC carries: VGA (the default),
//                       EGA, CGA or NONE; the program falls back from it as it would on such a
//                       machine.
//   CURVARIUM_PRINTER   where the reports go: cups or cups:NAME (the print system), a .pdf
//                       file, or a file or device that receives the printer's bytes (screen
//                       copies next to it as curvarium-screen-NNN.png). Default: the print
//                       system's default destination, else curvarium-informe-NNN.pdf here.
//   CURVARIUM_TRACE_MS  how long tracing one function across the screen takes, in milliseconds
//                       (default 500, so that the curve is seen growing and ESC can stop it);
//                       0 = as fast as the machine can.
//   CURVARIUM_SHELL     the command interpreter of F10 instead of SHELL; NONE: F10 starts none.
//   CURVARIUM_SCREEN_COPY  always: the report offers its screen copy in VGA and EGA as in CGA.
//   CURVARIUM_STUDENT   the student's name in the heading of the PDF and CUPS reports.
//   CURVARIUM_AUDIO     on: the audio graph (F2 plays the curves; the walks and studies sound).
// An empty setting is the same as none.

#include "app/entry/window_program.h"

#include <iostream>

#include "app/entry/window_fields.h"
#include "app/field_file.h"
#include "app/launch.h"
#include "platform/pc/pc.h"
#include "platform/printing/print_notice.h"
#include "platform/printing/printers.h"
#include "platform/shell/system_shell.h"

namespace curvarium {
namespace {

constexpr const char* kHelp =
    "usage: curvarium [--printer TARGET] [--open FILE | --last] [LETTER]\n"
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
    "Options:\n"
    "  --printer TARGET  where reports go, as CURVARIUM_PRINTER\n"
    "  --open FILE       fills the menu's fields from an exercise file (NAME = VALUE lines;\n"
    "                    a FILE.curvarium argument is the same)\n"
    "  --last            fills them as the last run left them (kept on leaving in\n"
    "                    $XDG_STATE_HOME/curvarium/, else ~/.local/state/curvarium/)\n"
    "  -h, --help        shows this help\n"
    "  --version         shows the version\n"
    "\n"
    "Environment:\n"
    "  CURVARIUM_ADAPTER   VGA, EGA, CGA or NONE: the best adapter of the PC (default VGA)\n"
    "  CURVARIUM_PRINTER   where reports go: cups (the default destination of the print\n"
    "                      system), cups:NAME (its queue NAME), a file ending in .pdf (a PDF\n"
    "                      document of each report), or a file or device that takes the\n"
    "                      printer's bytes (ESC/P). Default: cups when a default destination\n"
    "                      is set, else curvarium-informe-NNN.pdf in the current folder\n"
    "  CURVARIUM_TRACE_MS  milliseconds to trace one function, 0 to 600000 (default 500)\n"
    "  CURVARIUM_SHELL     the command interpreter of F10 instead of SHELL; NONE: no F10\n"
    "  CURVARIUM_SCREEN_COPY  always: the report offers its screen copy in VGA and EGA\n"
    "                      too, not in CGA only\n"
    "  CURVARIUM_STUDENT   the student's name in the PDF and CUPS reports' heading\n"
    "                      (default: the account's full name)\n"
    "  CURVARIUM_AUDIO     on: the audio graph; F2 over a graph plays its curves, the\n"
    "                      walks and the studies sound their points (default off)\n"
    "  SHELL               the command interpreter of F10 (default /bin/sh)\n"
    "\n"
    "Window keys: Alt+Enter full screen; F12 copies the screen to curvarium-NNN.png.\n";

// Says why the program does not start, where the user reads it.
int Refuse(const WindowCalls& calls, const std::string& message, int status) {
    std::cerr << "curvarium: " << message << "\n";
    calls.showMessage("curvarium: " + message);
    return status;
}

// The settings of the environment, each refused in one line when it cannot be used.
std::optional<std::string> ReadEnvironment(LaunchSettings& settings) {
    if (auto message =
            ReadAdapter("CURVARIUM_ADAPTER", EnvironmentSetting("CURVARIUM_ADAPTER"), settings))
        return message;
    if (auto message =
            ReadTraceMs("CURVARIUM_TRACE_MS", EnvironmentSetting("CURVARIUM_TRACE_MS"), settings))
        return message;
    ReadShell(EnvironmentSetting("CURVARIUM_SHELL"), settings);
    if (auto message = ReadScreenCopy("CURVARIUM_SCREEN_COPY",
                                      EnvironmentSetting("CURVARIUM_SCREEN_COPY"), settings))
        return message;
    if (auto message =
            ReadAudioGraph("CURVARIUM_AUDIO", EnvironmentSetting("CURVARIUM_AUDIO"), settings))
        return message;
    if (settings.printer.empty()) settings.printer = WindowPrinterTarget();
    return std::nullopt;
}

// The printer of the settings on the PC, each job's end said over the window's picture, and the
// command interpreter of F10 when one is wanted.
void FitOut(Pc& pc, const LaunchSettings& settings, SdlHost& window) {
    const bool desktop = settings.printer == kDesktopPrinter;
    ConnectPrinter(pc, settings.printer, false, std::nullopt,
                   [&window, desktop](const PrintOutcome& outcome) {
                       // A report kept in the current folder is said where.
                       if (!outcome.keptAt.empty())
                           window.ShowNote("informe guardado en " + outcome.keptAt);
                       else if (desktop && outcome.kind == PrintOutcome::Kind::kSaved)
                           window.ShowNote("informe guardado en " + outcome.destination);
                       // Every end of a job, over the picture (full screen has no title).
                       window.ShowNotice(PrintNotice(outcome));
                   });
    if (settings.shellWanted) pc.SetCommandInterpreter(MakeSystemShell(settings.shell));
}

}  // namespace

int WindowProgram(const std::vector<std::string>& args, const WindowCalls& calls) {
    LaunchSettings settings;
    CommandLineRequest request;
    if (auto message = ReadCommandLine(args, settings, request)) return Refuse(calls, *message, 2);
    if (request == CommandLineRequest::Help) {
        std::cout << kHelp;
        return 0;
    }
    if (request == CommandLineRequest::Version) {
        std::cout << "curvarium " << CURVARIUM_VERSION << "\n";
        return 0;
    }
    if (auto message = ReadEnvironment(settings)) return Refuse(calls, *message, 2);
    std::vector<std::string> fileNotes;
    if (auto message = OpenFields(settings, fileNotes)) return Refuse(calls, *message, 2);
    for (const std::string& note : fileNotes) std::cerr << "curvarium: " << note << "\n";
    settings.fields.atEnd = KeepFields;

    std::string error;
    SdlHostOptions options;
    options.windowClass = CURVARIUM_APP_ID;  // the desktop entry's name and StartupWMClass
    options.audioGraph = settings.audioGraph;
    std::unique_ptr<SdlHost> window = calls.openWindow(error, options);
    if (!window) return Refuse(calls, "cannot open a window: " + error, 1);
    const std::string openedFrom = settings.openPath.empty() ? LastFieldsPath() : settings.openPath;
    settings.fields.notes = [&openedFrom, &window](const std::vector<std::string>& notes) {
        for (const std::string& note : notes)
            std::cerr << "curvarium: " << openedFrom << ": " << note << "\n";
        // Started from the desktop, nobody reads the standard error: the first is said over the
        // picture too.
        window->ShowNotice(LeftOutNotice(notes));
    };
    return RunLaunched(calls.hostOf(*window), settings,
                       [&](Pc& pc) { FitOut(pc, settings, *window); });
}

}  // namespace curvarium
