#pragma once
// The one time limit of a print through CUPS, shared by its steps: each step gets what is left
// of it but a last part kept for cancelling a job that did not get through. Worked out from two
// readings of the clock (the print's start and now), so its limits are plain arithmetic.

#include <chrono>

namespace curvarium {

class CupsDeadline {
  public:
    using Clock = std::chrono::steady_clock;

    explicit CupsDeadline(Clock::time_point start) : start_(start) {}
    // Milliseconds left for a step at `now`; at least one, so that a call once the time is up
    // still fails by itself instead of waiting without a limit.
    int StepMs(Clock::time_point now) const;
    // Milliseconds left for cancelling at `now`, the last part included; at least one.
    int CancelMs(Clock::time_point now) const;

    static constexpr int kCancelMs = 500;

  private:
    Clock::time_point start_;
};

}  // namespace curvarium
