#pragma once
// The audio graph's tones as samples: signed 16-bit, left and right interleaved. A sine or
// square tone keeps its phase into the next tone of the same timbre that starts where it ends,
// so that a curve played column by column is one gliding sound, not a train of clicks; the
// other ends are faded over a few milliseconds. A tick is a short decaying burst.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/pc/tone.h"

namespace curvarium {

std::vector<std::int16_t> RenderTones(std::span<const Tone> tones, int sampleRate);

}  // namespace curvarium
