#pragma once
// The 640x400 virtual drawing plane: origin, unit spacing and the drawing colours.

#include <cstdint>

namespace curvarium {

struct VirtualPlane {
    float originX = 320;
    float originY = 200;
    float unitSpacingX = 40;
    float unitSpacingY = 40;
    float axisColour = 14;
    std::int16_t plotColour = 14;
};

}  // namespace curvarium
