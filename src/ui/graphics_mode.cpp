/*
 * Switches to a graphics mode, gives the 320x200 one its background and palette, and passes a
 * refused mode to the failure trap.
 */
#include "ui/graphics_mode.h"

#include "core/failure_trap.h"
#include "core/program.h"

namespace curvarium {

bool SwitchToGraphicsMode(Pc& pc, int modeId) {
    if (!pc.SetGraphicsMode(modeId)) return false;
    if (modeId == mode::kCga320) pc.SetCgaBackgroundAndPalette(8, 0);
    return true;
}

void SetGraphicsMode(Program& program) {
    if (!SwitchToGraphicsMode(program.pc, program.profile.graphicsMode)) FailureTrap(program);
}

}  // namespace curvarium
