#pragma once
// One step of the sums over the plotted columns: the trapezoid of the definite integral and the
// chord of the arc length, each between column j - s and column j.

#include <optional>

#include "study/column_view.h"

namespace curvarium {

// h = s * xUnit / UnitSpacingX, the world width of one plotted column.
float ColumnWidth(const ColumnView& view);

// Sum = (Y(j) + Y(j - s)) * s / (2 * UnitSpacingX) * xUnit + Sum. Nothing when the new sum
// overflows the single range: that step is a fault, and the sum keeps its last value.
std::optional<float> AddTrapezoid(const ColumnView& view, int column, float sum);
// Sum = sqrt(h^2 + (Y(j) - Y(j - s))^2) + Sum; nothing on an overflow, as above.
std::optional<float> AddChord(const ColumnView& view, int column, float sum);

}  // namespace curvarium
