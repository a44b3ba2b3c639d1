// The CUPS printer's one time limit, read at moments of a print: the steps get what is left but
// the last part kept for cancelling, and once the time is up a call still gets one millisecond
// (a limit of none would wait for ever).

#include <gtest/gtest.h>

#include <chrono>

#include "platform/printing/cups_deadline.h"
#include "platform/printing/cups_printer.h"

namespace curvarium {
namespace {

struct DeadlineCase {
    int elapsedMs;
    int stepMs, cancelMs;
};

TEST(CupsDeadline, StepsLeaveTheLastPartForCancelling) {
    static_assert(kCupsDeadlineMs == 2000 && CupsDeadline::kCancelMs == 500);
    const DeadlineCase cases[] = {
        {0, 1500, 2000}, {1, 1499, 1999}, {1499, 1, 501}, {1500, 1, 500},
        {1700, 1, 300},  {1999, 1, 1},    {2000, 1, 1},   {60000, 1, 1},
    };
    const CupsDeadline::Clock::time_point start{std::chrono::hours(1)};
    const CupsDeadline deadline(start);
    for (const DeadlineCase& c : cases) {
        const auto now = start + std::chrono::milliseconds(c.elapsedMs);
        EXPECT_EQ(deadline.StepMs(now), c.stepMs) << c.elapsedMs << " ms in";
        EXPECT_EQ(deadline.CancelMs(now), c.cancelMs) << c.elapsedMs << " ms in";
    }
}

}  // namespace
}  // namespace curvarium
