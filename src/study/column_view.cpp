/*
 * Gathers one function's tables and the current scales into a view, then converts columns to world
 * x and values to virtual rows from that view alone. The scales are copied and the tables are
 * spans, so a change of units needs a new view.
 */
#include "study/column_view.h"

#include <cmath>

#include "core/program.h"
#include "ui/number_format.h"

namespace curvarium {

ColumnView MakeColumnView(const Program& program, int slot) {
    ColumnView view;
    view.values = program.columns.values.Slot(slot);
    view.flags = program.columns.flags.Slot(slot);
    view.step = program.profile.pixelStep;
    view.xUnit = program.params.xUnit;
    view.yUnit = program.params.yUnit;
    view.yLower = program.params.yLower;
    view.yUpper = program.params.yUpper;
    view.originX = program.plane.originX;
    view.originY = program.plane.originY;
    view.unitSpacingX = program.plane.unitSpacingX;
    view.unitSpacingY = program.plane.unitSpacingY;
    return view;
}

// With the view's default scales, column 360 gives (360 - 320) * 1 / 40 = 1.
float WorldX(const ColumnView& view, float column) {
    float t = column - view.originX;
    t = t * view.xUnit;
    return t / view.unitSpacingX;
}

float ShownX(const ColumnView& view, int column) {
    return RoundForDisplay(WorldX(view, static_cast<float>(column)));
}

// Rows grow downwards, hence the subtraction: by default y = 2 lies on row 200 - 2 * 40 / 1 = 120.
float VirtualRow(const ColumnView& view, float y) {
    float t = y * view.unitSpacingY;
    t = t / view.yUnit;
    return view.originY - t;
}

// The column must be at least one step inside both table ends, because both neighbours are read.
bool ImagesAround(const ColumnView& view, int column) {
    const int s = view.step;
    return !view.N(column - s) && !view.N(column) && !view.N(column + s);
}

bool ContinuousAt(const ColumnView& view, int column) {
    // Needed first: a column without image stores 0, which could pass for a close neighbour.
    if (!ImagesAround(view, column)) return false;
    const int s = view.step;
    const float before = view.Y(column - s) - view.Y(column);
    const float after = view.Y(column + s) - view.Y(column);
    return std::fabs(before) < view.yUnit && std::fabs(after) < view.yUnit;
}

int FirstColumnAtOrRightOf(const ColumnView& view, float x) {
    // By default x = 1.01 passes over column 360 (x = 1) and returns 361 (x = 1.025).
    for (int column = kFirstColumn; column <= kLastColumn; column += view.step) {
        const float columnX = WorldX(view, static_cast<float>(column));
        if (columnX == x || columnX > x) return column;
    }
    return kLastColumn;
}

}  // namespace curvarium
