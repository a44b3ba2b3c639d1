#include "app/title_screens.h"
#include "core/failure_trap.h"
#include "core/program.h"
#include "ui/text_kit.h"

namespace curvarium {

void OpenShell(Program& program) {
    Pc& pc = program.pc;
    SaveScreen(program, 2);
    pc.SetColour(7, 0);
    pc.ClearScreen();
    PrintText(program, "CURVARIUM un programa para estudiar funciones.", true);
    PrintText(program, "", true);
    PrintText(program, "                     acceso al DOS. Para volver EXIT y <RETURN>", true);
    PrintText(program, "", true);
    if (!pc.RunCommandInterpreter()) FailureTrap(program);
    RestoreScreen(program, 2);
    // What was typed for the shell and not read by it never reaches the menu.
    FlushKeys(program);
}

}  // namespace curvarium
