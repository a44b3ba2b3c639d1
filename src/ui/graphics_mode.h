#pragma once
// Switching the screen to the display profile's graphics mode.

namespace curvarium {

class Pc;
struct Program;

// Switches to a graphics mode; in the 320x200 one also sets the program's background (dark grey)
// and palette 0. False when the PC cannot show the mode.
bool SwitchToGraphicsMode(Pc& pc, int modeId);

// Switches to the profile's graphics mode (and the 320x200 background and palette).
void SetGraphicsMode(Program& program);

}  // namespace curvarium
