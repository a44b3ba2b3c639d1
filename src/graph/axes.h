#pragma once

namespace curvarium {

struct Program;

// A line between two points of the virtual plane in the current plot colour.
void DrawVirtualLine(Program& program, float x1, float y1, float x2, float y2);
// Computes the origin and draws both axes with their unit marks.
void DrawAxes(Program& program);

}  // namespace curvarium
