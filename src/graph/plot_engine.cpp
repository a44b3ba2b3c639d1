#include "graph/plot_engine.h"

#include "app/program.h"

namespace curvarium {

// Placeholders until the plot engine lands.
void StartPlot(Program& /*program*/) {}
void ContinuePlot(Program& /*program*/) {}

}  // namespace curvarium
