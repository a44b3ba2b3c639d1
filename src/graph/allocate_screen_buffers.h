#pragma once
// Allocating the screen-save buffers at start-up.

#include "core/screen_buffers.h"

namespace curvarium {

struct Program;

// Allocates the buffers at start-up with the sizes of the display profile.
void AllocateScreenBuffers(Program& program);

}  // namespace curvarium
