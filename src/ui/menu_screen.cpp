#include "ui/menu_screen.h"

#include "app/program.h"

namespace curvarium {

// Placeholder until the menu screen lands.
void DrawMenuScreen(Program& program) {
    program.pc.SetTextMode();
    program.pc.SetColour(0, 7);
    program.pc.ClearScreen();
}

}  // namespace curvarium
