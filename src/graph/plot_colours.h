#pragma once
// The colours of the axes and of the plotted functions in each display mode.

#include <cstdint>

#include "core/display_profile.h"

namespace curvarium {

// 3 in the four-colour 320x200 mode, yellow (14) everywhere else.
inline std::int16_t AxisColourFor(const DisplayProfile& profile) {
    return IsCga320(profile) ? 3 : 14;
}

// The colour before the first function's: the sequence then starts with its first advance.
inline std::int16_t FirstPlotColourSeed(const DisplayProfile& profile) {
    return IsCga320(profile) ? 0 : 8;
}

// The next function's colour: one up, wrapping to the first colour on reaching the mode's limit.
inline std::int16_t NextPlotColour(const DisplayProfile& profile, std::int16_t colour) {
    auto next = static_cast<std::int16_t>(colour + 1);
    if (next == profile.colourLimit) next = IsCga320(profile) ? 1 : 9;
    return next;
}

}  // namespace curvarium
