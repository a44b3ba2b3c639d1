#include "pair/intersection_point.h"

#include <cmath>
#include <limits>

#include "study/single_range.h"
#include "ui/number_format.h"

namespace curvarium {

std::optional<IntersectionPoint> IntersectionAt(const ColumnView& first, const ColumnView& second,
                                                int column) {
    const int previous = column - first.step;
    const float d0 = first.Y(previous) - second.Y(previous);
    const float d1 = first.Y(column) - second.Y(column);
    const bool equal = first.Y(column) == second.Y(column);
    // The difference changes sign between the columns, downwards or upwards (d1 is 0 only where
    // the values are equal, a meeting on the column).
    const bool downwards = d0 > 0 && d1 < 0;
    const bool upwards = d0 < 0 && d1 > 0;
    if (!downwards && !upwards && !equal) return std::nullopt;
    if (!(std::fabs(d1) < first.yUnit)) return std::nullopt;
    if (first.N(previous) || first.N(column) || second.N(previous) || second.N(column))
        return std::nullopt;

    IntersectionPoint found;
    if (equal) {
        found.x = ShownX(first, column);
        found.y = RoundForDisplay(first.Y(column));
        return found;
    }
    // A sign change lies between the two columns: report it at their midpoint.
    const float midpoint = static_cast<float>(previous + column) / 2.0f;
    found.x = RoundForDisplay(WorldX(first, midpoint));
    const float mean = (first.Y(column) + first.Y(previous)) / 2.0f;
    found.y = RoundForDisplay(mean);
    found.e = (std::fabs(d1) + std::fabs(d0)) / 2.0f;
    if (!std::isfinite(found.e)) {
        // A gap at the column before that overflows in single (the curves on opposite ends of
        // the range) is worked out in double; an estimate beyond the range stays infinite.
        const double gap = static_cast<double>(first.Y(previous)) - second.Y(previous);
        found.e = RoundedToSingle((std::fabs(d1) + std::fabs(gap)) / 2)
                      .value_or(std::numeric_limits<float>::infinity());
    }
    return found;
}

}  // namespace curvarium
