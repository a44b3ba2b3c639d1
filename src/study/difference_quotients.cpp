#include "study/difference_quotients.h"

#include <cmath>

#include "study/column_sums.h"
#include "study/single_range.h"
#include "study/tangent.h"

namespace curvarium {

float SecondDifference(const ColumnView& view, int column) {
    const int s = view.step;
    float t = 2 * view.Y(column);
    t = view.Y(column - s) - t;
    t = t + view.Y(column + s);
    const float h = ColumnWidth(view);
    const float hSquared = h * h;
    const float value = t / hSquared;
    if (std::isfinite(value)) return value;
    // Twice a value near the top of the single range overflows, though the difference does not:
    // there it is worked out in double and rounded once. A column that passes the steep test
    // has a second difference well inside the range.
    double wide = static_cast<double>(view.Y(column - s)) - 2.0 * view.Y(column);
    wide = (wide + view.Y(column + s)) / hSquared;
    return RoundedToSingle(wide).value_or(value);
}

DerivedValue DerivativeAt(const ColumnView& view, DerivativeOrder order, int column, float yRange) {
    if (!ImagesAround(view, column)) return {DerivedKind::NoImage};
    // |(Y(i - s) - Y(i)) / (s * xUnit) * UnitSpacingX| is the size of the backward slope: a
    // difference and its negation round alike.
    if (std::fabs(BackwardSlope(view, column)) >= yRange ||
        std::fabs(ForwardSlope(view, column)) >= yRange)
        return {DerivedKind::Steep};
    const float value = order == DerivativeOrder::First ? CentralSlope(view, column)
                                                        : SecondDifference(view, column);
    return {DerivedKind::Value, value};
}

}  // namespace curvarium
