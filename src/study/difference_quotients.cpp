#include "study/difference_quotients.h"

#include <cmath>

#include "study/column_sums.h"
#include "study/tangent.h"

namespace curvarium {

float SecondDifference(const ColumnView& view, int column) {
    const int s = view.step;
    float t = 2 * view.Y(column);
    t = view.Y(column - s) - t;
    t = t + view.Y(column + s);
    const float h = ColumnWidth(view);
    const float hSquared = h * h;
    return t / hSquared;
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
