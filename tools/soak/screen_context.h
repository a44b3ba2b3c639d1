#pragma once
// What the program shows while it waits for a key, as far as the soak needs to know: the key mix
// types what fits the screen, and the invariants know which screens may change the field texts.

#include "platform/pc/pc.h"

namespace curvarium::soak {

enum class ScreenContext {
    Menu,        // the menu screen with nothing over it: the key loop reads the next command
    Initialise,  // the question whether to initialise, over the menu screen
    MenuBox,     // any other box over the menu screen (a report, the calculator, leaving)
    Graph,       // a graph screen: the study menu, a study, a prompt, a trace
    OtherText,   // a text screen that is not the menu: titles, help pages, the shell
};

ScreenContext ContextOf(const Pc& pc);
const char* ContextName(ScreenContext context);

// The code page 437 characters of cells (row, column) onwards.
std::string CellsAt(const Pc& pc, int row, int column, int count);

}  // namespace curvarium::soak
