#pragma once

namespace curvarium {

struct Program;

// Key C with two functions plotted: sweeps the columns for the points where the two curves cross
// or touch, pausing at each, marking it "C" in the first function's slot and recording it for
// the report; offers printing at the end. Leaves kBackToMenu either way.
void FindIntersections(Program& program);

}  // namespace curvarium
