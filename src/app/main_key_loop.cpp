#include "app/main_key_loop.h"

#include "app/program.h"
#include "ui/menu_screen.h"

namespace curvarium {

// Placeholders until the key loop lands: the menu screen waits for keys forever.
void InitialiseData(Program& program) {
    DrawMenuScreen(program);
}

void MainKeyLoop(Program& program) {
    InitialiseData(program);
    for (;;) {
        program.pc.ReadKey();
        program.evalStatus = status::kOk;
    }
}

}  // namespace curvarium
