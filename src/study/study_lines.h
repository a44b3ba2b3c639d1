#pragma once
// Lines that the studies draw over the graph, all in the display profile's study colour.

namespace curvarium {

struct Program;

// A line between two pixel positions.
void DrawStudyLine(Program& program, float px1, float py1, float px2, float py2);
// A line between two points of the virtual plane (each coordinate divided by the mode's scale).
void DrawStudyVirtualLine(Program& program, float x1, float y1, float x2, float y2);

}  // namespace curvarium
