#include "ui/graphics_mode.h"

#include "core/failure_trap.h"
#include "core/program.h"

namespace curvarium {

void SetGraphicsMode(Program& program) {
    if (!program.pc.SetGraphicsMode(program.profile.graphicsMode)) {
        FailureTrap(program);
        return;
    }
    if (program.profile.graphicsMode == 1) program.pc.SetCgaBackgroundAndPalette(8, 0);
}

}  // namespace curvarium
