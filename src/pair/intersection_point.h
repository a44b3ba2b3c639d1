#pragma once
// Where two plotted functions cross or touch, judged at one column from the stored tables alone.

#include <optional>

#include "study/column_view.h"

namespace curvarium {

// A crossing found at a column, as the intersection study records it.
struct IntersectionPoint {
    float x = 0;  // rounded for display: the column's x, or the midpoint's for a sign change
    float y = 0;  // rounded for display: the first function's value, or its mean over the step
    float e = 0;  // error estimate: 0 on equal values, else the mean of the two gaps
};

// The crossing test at column k against column k - s: the difference of the two functions
// changes sign there (or their values are equal at k), the gap at k is below one yUnit, and
// neither function lacks an image at either column. Both views share the step and the axes.
std::optional<IntersectionPoint> IntersectionAt(const ColumnView& first, const ColumnView& second,
                                                int column);

}  // namespace curvarium
