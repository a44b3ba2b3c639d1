#pragma once
// One step of the sums over the plotted columns: the trapezoid of the definite integral and the
// chord of the arc length, each between column j - s and column j.

#include "study/column_view.h"

namespace curvarium {

// h = s * xUnit / UnitSpacingX, the world width of one plotted column.
float ColumnWidth(const ColumnView& view);

// Sum = (Y(j) + Y(j - s)) * s / (2 * UnitSpacingX) * xUnit + Sum.
float AddTrapezoid(const ColumnView& view, int column, float sum);
// Sum = sqrt(h^2 + (Y(j) - Y(j - s))^2) + Sum.
float AddChord(const ColumnView& view, int column, float sum);

}  // namespace curvarium
