/*
 * Turns the two functions' values at one column into screen rows and joins them with vertical
 * lines, so that the drawing and any caller wanting just the rows share one calculation.
 */
#include "pair/crossing_cursor.h"

#include <cmath>

#include "core/program.h"

namespace curvarium {

CrossingCursorRows CrossingCursorAt(const ColumnView& first, const ColumnView& second, int column,
                                    float yScale) {
    const float r1 = VirtualRow(first, first.Y(column)) / yScale;
    const float r2 = VirtualRow(second, second.Y(column)) / yScale;
    CrossingCursorRows rows;
    // Rows grow downwards, so the larger is the lower point: rows 120 and 80 give low 120 and high
    // 80.
    rows.low = r1 > r2 ? r1 : r2;
    rows.high = r1 > r2 ? r2 : r1;
    rows.axis = first.originY / yScale;
    rows.near =
        std::fabs(rows.low - rows.axis) < std::fabs(rows.high - rows.axis) ? rows.low : rows.high;
    return rows;
}

void DrawCrossingCursor(Program& program, const ColumnView& first, const ColumnView& second,
                        int column) {
    const CrossingCursorRows rows = CrossingCursorAt(first, second, column, program.profile.yScale);
    const float x = static_cast<float>(column) / program.profile.xScale;
    Pc& pc = program.pc;
    pc.DrawLine(x, rows.near, x, rows.axis, static_cast<int>(program.profile.studyColour));
    // Drawn second: when the axis lies between the curves, this line runs over the rows of the
    // first one.
    pc.DrawLine(x, rows.high, x, rows.low, static_cast<int>(program.plane.axisColour));
}

}  // namespace curvarium
