#include "graph/axes.h"

#include "app/program.h"

namespace curvarium {

// Placeholders until the axes land.
void DrawVirtualLine(Program& /*program*/, float, float, float, float) {}
void DrawAxes(Program& /*program*/) {}

}  // namespace curvarium
