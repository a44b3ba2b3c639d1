#include "pair/area_step.h"

#include <cmath>
#include <limits>

#include "study/single_range.h"

namespace curvarium {

float AreaStep(const ColumnView& first, const ColumnView& second, int column) {
    const int previous = column - first.step;
    const float firstSum = first.Y(column) + first.Y(previous);
    const float secondSum = second.Y(column) + second.Y(previous);
    float term = std::fabs(firstSum - secondSum);
    term = term * static_cast<float>(first.step);
    term = term / (2.0f * first.unitSpacingX);
    term = term * first.xUnit;
    if (std::isfinite(term)) return term;
    // Values near the top of the single range overflow the sums, though not always the
    // trapezoid: there it is worked out in double and rounded once.
    double wide = (static_cast<double>(first.Y(column)) + first.Y(previous)) -
                  (static_cast<double>(second.Y(column)) + second.Y(previous));
    wide = std::fabs(wide) * first.step / (2.0 * first.unitSpacingX) * first.xUnit;
    return RoundedToSingle(wide).value_or(std::numeric_limits<float>::infinity());
}

bool EitherLacksImage(const ColumnView& first, const ColumnView& second, int column) {
    return first.N(column) || second.N(column);
}

}  // namespace curvarium
