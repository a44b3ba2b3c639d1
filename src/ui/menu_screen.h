#pragma once

namespace curvarium {

struct Program;

// Draws the menu screen from scratch (text mode).
void DrawMenuScreen(Program& program);

}  // namespace curvarium
