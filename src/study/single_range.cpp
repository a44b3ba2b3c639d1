#include "study/single_range.h"

#include <cmath>
#include <limits>

namespace curvarium {

std::optional<float> Finite(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> RoundedToSingle(double value) {
    // Rounding to the nearest single first: a value just above the largest single can still round
    // down to it.
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (!std::isfinite(value)) return std::nullopt;
    if (std::fabs(value) > kLargest) {
        const double halfUlp = std::ldexp(1.0, 127 - 24);
        if (std::fabs(value) >= kLargest + halfUlp) return std::nullopt;
        return static_cast<float>(std::copysign(kLargest, value));
    }
    return static_cast<float>(value);
}

}  // namespace curvarium
