/*
 * Turns the command line into a run of the program on the headless PC and hands back its exit
 * code. Requests for help or the version are answered first and end the process with 0. Otherwise
 * the arguments are parsed into a ScriptOptions, and only a successful parse reaches
 * RunScriptDriver.
 */
#include <iostream>
#include <string>
#include <vector>

#include "script/script_driver.h"

namespace {

// Plain text that follows no table of options: an option added to ParseScriptOptions has to be
// added here and in kHelp by hand.
constexpr const char* kUsage =
    "usage: curvarium-script [--letter TEXT] [--adapter VGA|EGA|CGA|NONE] "
    "[--low-memory] [--failing-allocations N,...] [--printer PATH]\n"
    "                        [--printer-offline] [--printer-fails-at BYTES] [--no-shell] "
    "[--out DIR]\n"
    "                        [--open FILE] [--save-fields FILE] SCRIPT\n";

// The defaults named here repeat those set elsewhere, such as the "." of ScriptOptions::outDir, so
// both places change together.
constexpr const char* kHelp =
    "Runs CURVARIUM on a headless PC from a key script and writes text and PNG shots of its\n"
    "screen (see curvarium-script(1)).\n"
    "\n"
    "  --letter TEXT            the command-line tail handed to the program\n"
    "  --adapter KIND           the best display adapter of the PC (default VGA)\n"
    "  --low-memory             the screen-save buffers cannot be allocated\n"
    "  --failing-allocations N  these image buffers (counted from 1) cannot be allocated\n"
    "  --printer PATH           where the printer output goes; a .pdf name makes PDF documents,\n"
    "                           cups or cups:NAME sends them to the print system (CUPS)\n"
    "  --printer-offline        every printer write fails\n"
    "  --printer-fails-at BYTES the printer takes that many bytes, then stops answering\n"
    "  --no-shell               F10 finds no command interpreter (as in the browser)\n"
    "  --out DIR                where the shots are written (default: the current folder)\n"
    "  --open FILE              fills the menu's fields from an exercise file (NAME = VALUE)\n"
    "  --save-fields FILE       writes the fields as the run leaves them, as an exercise file\n"
    "  -h, --help               shows this help\n"
    "  --version                shows the version\n"
    "\n"
    "Script: text is typed key by key, {ENTER} {ESC} {TAB} {BS} {DEL} {UP} {DOWN} {LEFT}\n"
    "{RIGHT} {PGUP} {PGDN} {HOME} {END} {F1}..{F10} {CTRL+A}..{CTRL+Z} are named keys, {{ a\n"
    "brace; {POLLS n}, {WAIT} and {SHOT NAME} control the run.\n"
    "\n"
    "Environment: CURVARIUM_PRINTER (the printer when --printer is not given), CURVARIUM_SHELL\n"
    "and SHELL (the command interpreter of F10; CURVARIUM_SHELL=NONE: none), "
    "CURVARIUM_SCREEN_COPY\n"
    "(always: the report offers its screen copy in VGA and EGA too), CURVARIUM_STUDENT (the\n"
    "student's name in the heading of PDF reports).\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // This pass looks at every argument before any is parsed, so help still appears beside a
    // faulty option. It knows nothing of option values: "--letter -h" shows the help too. If both
    // requests are given, the earlier one wins.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << kUsage << "\n" << kHelp;
            return 0;
        }
        if (a == "--version") {
            std::cout << "curvarium-script " << CURVARIUM_VERSION << "\n";
            return 0;
        }
    }
    curvarium::ScriptOptions options;
    std::string error;
    // A fault ends with 2, the same code RunScriptDriver gives for a malformed script. The message
    // goes to stderr, which keeps stdout free of it.
    if (!curvarium::ParseScriptOptions(args, options, error)) {
        std::cerr << "curvarium-script: " << error << "\n";
        return 2;
    }
    return curvarium::RunScriptDriver(options);
}
