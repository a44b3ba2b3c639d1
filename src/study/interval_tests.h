#pragma once
// The local tests of the intervals of growth, decrease, concavity and convexity at one column,
// on the plotted values of the column and its two neighbours.

#include "study/column_view.h"

namespace curvarium {

enum class IntervalKind {
    Growth,     // B: Y(j - s) < Y(j) < Y(j + s)
    Decrease,   // C: Y(j - s) > Y(j) > Y(j + s)
    Concavity,  // D: Y(j - s) - Y(j) > Y(j) - Y(j + s), bending upwards like X^2
    Convexity,  // E: Y(j - s) - Y(j) < Y(j) - Y(j + s)
};

// The kind of an option key 'B'..'E'.
IntervalKind IntervalKindOf(char option);

// The test at column j: the three columns have an image and the shape holds. Concavity and
// convexity also need both neighbours less than yUnit away, so that they stop at jumps, while
// growth and decrease go across them. All comparisons are strict: flat stretches never hold.
bool IntervalHolds(const ColumnView& view, int column, IntervalKind kind);

}  // namespace curvarium
