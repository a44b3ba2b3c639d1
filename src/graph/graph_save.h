#pragma once

namespace curvarium {

struct Program;

void SaveGraph(Program& program);
// Puts the saved graph back, or redraws it from the column tables when saving is off.
void RestoreGraph(Program& program);

}  // namespace curvarium
