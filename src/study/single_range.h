#pragma once
// Results that must stay within the range of a single. Overflowing it is an arithmetic fault:
// the step whose result overflows is abandoned, and the value it would have set keeps its last
// finite value while the walk goes on. An intermediate that overflows in single although the
// result does not (two values near the top of the range added before being halved) is worked
// out in double and rounded once instead.

#include <optional>

namespace curvarium {

// The value when it is a finite single; nothing for an overflow.
std::optional<float> Finite(float value);

// A value worked out in double, rounded once to a single; nothing when it lies beyond the single
// range.
std::optional<float> RoundedToSingle(double value);

}  // namespace curvarium
