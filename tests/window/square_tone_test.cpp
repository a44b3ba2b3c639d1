// The beep's square wave, exactly: at 1000 samples a second a 125 Hz square is four samples up,
// four down, and the fades at its ends are four samples long.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_beeper.h"

namespace curvarium {
namespace {

TEST(SquareTone, IsASquareWaveFadedInAndOut) {
    const std::vector<std::int16_t> expected{0,     1500,  3000, 4500, -6000, -6000, -6000,
                                             -6000, 6000,  6000, 6000, 6000,  -6000, -6000,
                                             -6000, -6000, 4500, 3000, 1500,  0};
    EXPECT_EQ(SquareTone(1000, 125, 20, 6000), expected);
    // Lengths round to the nearest sample.
    EXPECT_EQ(SquareTone(1000, 125, 2.6, 6000), (std::vector<std::int16_t>{0, 1500, 0}));
    EXPECT_TRUE(SquareTone(1000, 125, 0.4, 6000).empty());
}

}  // namespace
}  // namespace curvarium
