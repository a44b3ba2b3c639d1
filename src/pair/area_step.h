#pragma once
// One column step of the area between two plotted functions, from the stored tables alone.

#include "study/column_view.h"

namespace curvarium {

// The trapezoid of the difference of the two functions over the step from column c - s to c:
// |(F1(c) + F1(c - s)) - (F2(c) + F2(c - s))| * s / (2 * UnitSpacingX) * xUnit. The absolute
// value is taken per step, so a region where the first function lies below the second counts
// positively too. The caller has checked that both functions have an image at c. Infinite when
// the trapezoid itself lies beyond the single range.
float AreaStep(const ColumnView& first, const ColumnView& second, int column);

// Either function lacks an image at the column.
bool EitherLacksImage(const ColumnView& first, const ColumnView& second, int column);

}  // namespace curvarium
