#pragma once
// Switching the screen to the display profile's graphics mode.

namespace curvarium {

struct Program;

// Switches to the profile's graphics mode (and the 320x200 background and palette).
void SetGraphicsMode(Program& program);

}  // namespace curvarium
