#include "app/startup.h"
#include "app/title_screens.h"
#include "core/program.h"
#include "ui/text_kit.h"

namespace curvarium {

void LeaveProgram(Program& program) {
    Pc& pc = program.pc;
    SaveScreen(program, 1);
    DrawBox(program, 25, 9, 32, 9);
    pc.SetColour(0, 3);
    PrintAt(program, 11, 27, "¿Está seguro de querer dejar");
    PrintAt(program, 12, 35, "el programa?");
    DrawYesNoChoice(program);
    if (!ReadYesNo(program)) {
        RestoreScreen(program, 1);
        FlushKeys(program);
        return;
    }
    pc.SetColour(7, 0);
    pc.ClearScreen();
    PrintAt(program, 25, 32, "... y ahora, mi deseo es comprender al mundo.");
    pc.WaitKeyPress(4.0);
    FlushKeys(program);
    pc.ClearScreen();
    EndProgram(program, 0);
}

}  // namespace curvarium
