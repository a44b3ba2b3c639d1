/*
 * Turns the print's start and the current time into the milliseconds a request may still take.
 */
#include "platform/printing/cups_deadline.h"

#include <algorithm>

#include "platform/printing/cups_printer.h"

namespace curvarium {
namespace {

int Left(CupsDeadline::Clock::time_point until, CupsDeadline::Clock::time_point now) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
    return static_cast<int>(std::max<long long>(left, 1));
}

}  // namespace

int CupsDeadline::StepMs(Clock::time_point now) const {
    // Steps share the first 2000 - 500 = 1500 ms: 1200 ms into the print this gives 300, and at
    // 1700 ms it gives 1.
    return Left(start_ + std::chrono::milliseconds(kCupsDeadlineMs - kCancelMs), now);
}

int CupsDeadline::CancelMs(Clock::time_point now) const {
    return Left(start_ + std::chrono::milliseconds(kCupsDeadlineMs), now);
}

}  // namespace curvarium
