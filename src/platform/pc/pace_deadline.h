#pragma once
// The pace of a host's delays as a running deadline, so that the time spent working between two
// delays and the overshoot of each sleep count against the next one.

namespace curvarium {

class PaceDeadline {
  public:
    // The pace starts at nowMs.
    void Restart(double nowMs) { atMs_ = nowMs; }
    // Moves the deadline ms further. Pacing that fell further behind than kMaxLagMs (the program
    // was busy or waited) starts afresh from nowMs instead of rushing to catch up.
    void Advance(double nowMs, double ms) {
        if (atMs_ < nowMs - kMaxLagMs) atMs_ = nowMs;
        atMs_ += ms;
    }
    // How long is left until the deadline (negative once it has passed).
    double LeftMs(double nowMs) const { return atMs_ - nowMs; }

  private:
    static constexpr double kMaxLagMs = 50.0;
    double atMs_ = 0;
};

}  // namespace curvarium
