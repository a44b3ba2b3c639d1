#pragma once

namespace curvarium {

struct Program;

// Options "F" and "G": walks the plotted columns of the studied function, shows the first (with
// a moving tangent) or second derivative on the status row, draws it over the graph as it goes
// and keeps it in ResultY / DerivedMarks; then the derived curve alone on its own screen.
// kDone after that screen, kBackToMenu when the user chose "M" at a pause.
void DerivativeGraph(Program& program);

}  // namespace curvarium
