#include "graph/graph_save.h"

#include "app/program.h"

namespace curvarium {

// Placeholders until saving and restoring land.
void SaveGraph(Program& /*program*/) {}
void RestoreGraph(Program& /*program*/) {}

}  // namespace curvarium
