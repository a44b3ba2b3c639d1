// The running deadline of a host's pacing delays.

#include <gtest/gtest.h>

#include "platform/pc/pace_deadline.h"

namespace curvarium {
namespace {

TEST(PaceDeadline, WorkBetweenDelaysCountsAgainstTheNextOneUntilItLagsTooFar) {
    PaceDeadline pace;
    pace.Restart(1000);
    pace.Advance(1000, 10);
    EXPECT_EQ(pace.LeftMs(1004), 6);
    // 30 ms of work after the deadline: still within the lag, the next delay is shorter.
    pace.Advance(1040, 10);
    EXPECT_EQ(pace.LeftMs(1040), -20);
    // Exactly as far behind as the lag allows: still counted.
    pace.Advance(1070, 10);
    EXPECT_EQ(pace.LeftMs(1070), -40);
    // Far behind (a wait for a key): the pace starts again from now.
    pace.Advance(2000, 10);
    EXPECT_EQ(pace.LeftMs(2000), 10);
}

}  // namespace
}  // namespace curvarium
