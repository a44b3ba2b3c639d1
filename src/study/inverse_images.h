#pragma once
// Study-menu option 2: every x where the plotted curve meets a typed y.

namespace curvarium {

struct Program;

// Reads y0, draws the line y = y0 and walks the plotted columns of the first function, pausing
// at every x found and recording it in ResultLists with the mark "G". kBackToMenu after ESC
// at the input or "M" at a pause, kMessageToRead after a y0 refused, kDone after a complete
// walk.
void InverseImages(Program& program);

}  // namespace curvarium
