#pragma once
// The thick redraw of the curve around one column, which marks the arc being measured and the
// intervals of growth, decrease, concavity and convexity.

#include "study/column_view.h"

namespace curvarium {

struct Program;

// Draws the segments from column j - s to j and from j to j + s in the study colour, then both
// again one pixel row lower, so that the piece of curve is two pixels thick. Rows are not
// clamped and the marks of the columns are not looked at; a segment towards a column
// beyond 20..620 is left out.
void HighlightSegments(Program& program, const ColumnView& view, int column);

}  // namespace curvarium
