/*
 * Starts a plot from scratch, or resumes an interrupted one.
 */
#pragma once

namespace curvarium {

struct Program;

void StartPlot(Program& program);
void ContinuePlot(Program& program);

}  // namespace curvarium
