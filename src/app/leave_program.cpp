/*
 * Asks first and returns to the caller unless the user confirms; otherwise shows a farewell and
 * ends the run with exit code 0.
 */
#include "app/startup.h"
#include "app/title_screens.h"
#include "core/program.h"
#include "ui/key_prompts.h"
#include "ui/text_kit.h"

namespace curvarium {

void LeaveProgram(Program& program) {
    Pc& pc = program.pc;
    if (!AskInBox(program, "¿Está seguro de querer dejar", 27, "el programa?", 35)) return;
    pc.SetColour(7, 0);
    pc.ClearScreen();
    PrintAt(program, 25, 32, "... y ahora, mi deseo es comprender al mundo.");
    PromptScreen(program, "... y ahora, mi deseo es comprender al mundo.", {ReturnKey("Salir")});
    pc.WaitKeyPress(4.0);
    // Keys still waiting are dropped before the program ends.
    FlushKeys(program);
    pc.ClearScreen();
    EndProgram(program, 0);
}

}  // namespace curvarium
