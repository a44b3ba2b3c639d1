#pragma once

namespace curvarium {

struct Program;

// Option "H": reads a start abscissa a and builds F(x) = the integral of f from a to x over the
// plotted columns, first to the right end of the axis and then to the left end, showing it with
// the integral sign on the two bottom rows and drawing it over the graph; F is kept in ResultY /
// DerivedMarks and then drawn alone on its own screen. kDone after that screen, kBackToMenu on
// ESC at the input or "M" at a pause, kMessageToRead after a refused start value or a column
// without image.
void IntegralFunction(Program& program);

}  // namespace curvarium
