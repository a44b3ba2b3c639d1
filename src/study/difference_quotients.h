#pragma once
// The derivative graphs' values read off the plotted values of one function, one plotted column
// apart: the central difference (the slope of study/tangent.h) and the second difference.
// Nothing is evaluated again: everything works at the resolution of the plotted columns.

#include "study/column_view.h"

namespace curvarium {

// (Y(i - s) - 2 * Y(i) + Y(i + s)) / h^2, h the world width of one plotted column.
float SecondDifference(const ColumnView& view, int column);

// Which derivative a derived curve shows.
enum class DerivativeOrder { First, Second };

// What a derivative graph finds at one column.
enum class DerivedKind {
    NoImage,  // the column or a neighbour has no image
    Steep,    // a one-sided slope reaches the height of the window: "-> ± ∞"
    Value,    // the derivative is in DerivedValue::value
};

struct DerivedValue {
    DerivedKind kind = DerivedKind::NoImage;
    float value = 0;
};

// The derivative of the given order at column i (20 + s .. 620 - s). A column has a value only
// when it and both neighbours have an image and both one-sided slopes stay below yRange in
// size: a slope that climbs the whole window in one column is a jump, not a derivative.
DerivedValue DerivativeAt(const ColumnView& view, DerivativeOrder order, int column, float yRange);

}  // namespace curvarium
