// The window's wait sleeps until the blink turns, or until the first thing due comes sooner.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/sdl/wait_sleep.h"

namespace curvarium {
namespace {

TEST(WaitSleep, UntilTheBlinkOrTheFirstTimeDue) {
    constexpr std::optional<std::uint64_t> none;
    struct Case {
        // A length of time counted from now, unlike the next three, which are times on the same
        // clock as now.
        std::uint64_t untilBlink;
        // At 1000 a time of 1050 leaves 50 to sleep. One already reached or passed, such as 1000
        // or 900, leaves 0, not an unsigned difference wrapped round to a huge sleep.
        std::optional<std::uint64_t> deadline, titleReset, noticeEnd;
        // The shortest wait wins: 200, 150, 100 and 120 give 100.
        std::uint64_t sleep;
    };
    // At 1000 ms.
    for (const Case& c : {Case{200, none, none, none, 200}, Case{200, 1050, none, none, 50},
                          Case{200, 1300, none, none, 200}, Case{200, none, 1080, none, 80},
                          Case{200, none, none, 1120, 120}, Case{200, 1150, 1100, 1120, 100},
                          Case{200, 1150, 1130, 1020, 20}, Case{200, none, 900, none, 0},
                          Case{200, none, none, 999, 0}, Case{200, 1000, none, none, 0}})
        EXPECT_EQ(WaitSleepMs(1000, c.untilBlink, {c.deadline, c.titleReset, c.noticeEnd}), c.sleep)
            << c.deadline.value_or(0) << " " << c.titleReset.value_or(0) << " "
            << c.noticeEnd.value_or(0);
}

}  // namespace
}  // namespace curvarium
