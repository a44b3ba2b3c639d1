#pragma once
// A value set for one step and put back when the step ends, however it ends (the end of the run
// travels as an exception). The guards of the failure trap use it, so that each covers exactly
// the step it is meant for.

namespace curvarium {

template <typename T>
class ScopedSetting {
  public:
    ScopedSetting(T& cell, T value) : cell_(cell), previous_(cell) { cell_ = value; }
    ~ScopedSetting() { cell_ = previous_; }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

  private:
    T& cell_;
    T previous_;
};

}  // namespace curvarium
