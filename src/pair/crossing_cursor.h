#pragma once
// The scan cursor of the intersection study: it joins the two curves at a column, and the one
// nearer the X axis to the axis, so that the student sees both values and their gap.

#include "study/column_view.h"

namespace curvarium {

struct Program;

// Pixel rows of the cursor at one column.
struct CrossingCursorRows {
    float high = 0;  // the upper of the two points on the screen (smaller row)
    float low = 0;   // the lower of the two points
    float near = 0;  // whichever of the two is nearer the axis; on a tie, high
    float axis = 0;  // the X axis
};

// The rows of both functions' values at the column over the mode's vertical scale, unclipped.
CrossingCursorRows CrossingCursorAt(const ColumnView& first, const ColumnView& second, int column,
                                    float yScale);

// Draws the cursor at the column: the study colour from the nearer point to the axis, then the
// axis colour between the two points.
void DrawCrossingCursor(Program& program, const ColumnView& first, const ColumnView& second,
                        int column);

}  // namespace curvarium
