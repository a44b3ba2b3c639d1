/*
 * Checks two calculations behind the window, its starting size and the time between frames, each
 * against a table of worked cases.
 */
#include <gtest/gtest.h>

#include "platform/sdl/window_size.h"

namespace curvarium {
namespace {

TEST(DefaultWindowSize, IsTheLargestFourToThreeThatLeavesRoomOnTheScreen) {
    struct Case {
        int usableWidth, usableHeight;
        WindowSize size;
    };
    // The expected sizes go in steps of 160 x 120 and leave 64 pixels each way: 1024 x 768 is wide
    // enough for 960 x 720 but short of the 784 lines it needs, so 800 x 600 is expected.
    for (const Case& c : std::vector<Case>{
             {1920, 1080, {1280, 960}},
             {1344, 1024, {1280, 960}},  // 64 pixels to spare each way, just
             {1343, 1080, {1120, 840}},
             {1920, 1023, {1120, 840}},
             {1024, 768, {800, 600}},
             {1024, 784, {960, 720}},
             {704, 544, {640, 480}},
             {705, 544, {640, 480}},
             {640, 480, {640, 480}},  // nothing fits: the smallest all the same
             {0, 0, {640, 480}},
         }) {
        EXPECT_EQ(DefaultWindowSize(c.usableWidth, c.usableHeight), c.size)
            << c.usableWidth << " x " << c.usableHeight;
    }
}

TEST(FrameIntervalMs, IsSixtyFramesASecondOrTheDisplaysSlowerRate) {
    struct Case {
        int refreshRate;
        std::uint64_t ms;
    };
    // Fractions round up, 1000 / 60 = 16.67 giving 17, and 16 is the floor, also for a rate of 0
    // or -1.
    for (const Case& c : std::vector<Case>{
             {0, 16}, {-1, 16}, {144, 16}, {62, 17}, {60, 17}, {30, 34}, {24, 42}, {1, 1000}}) {
        EXPECT_EQ(FrameIntervalMs(c.refreshRate), c.ms) << c.refreshRate;
    }
}

}  // namespace
}  // namespace curvarium
