#pragma once
// A read-only view of one plotted function's column tables with the numbers that turn a column
// into a world x and a value into a virtual row: what every study's local test needs, and
// nothing of the screen. Tests build it over small hand-made tables.

#include <cstddef>
#include <span>

#include "core/plot_state.h"

namespace curvarium {

struct Program;

struct ColumnView {
    // ColumnValues and ColumnFlags of the slot, column 20 first. Bounded, so that a column
    // outside 20..620 trips the library's index check in the checked (sanitizer) build.
    std::span<const float> values;
    std::span<const char> flags;
    int step = 1;  // pixelStep
    float xUnit = 1;
    float yUnit = 1;
    float yLower = -4;
    float yUpper = 4;
    float originX = 320;
    float originY = 200;
    float unitSpacingX = 40;
    float unitSpacingY = 40;

    // Y(i): the stored value of column i (0 where the column has no image).
    float Y(int column) const { return values[Index(column)]; }
    // N(i): the column has no image.
    bool N(int column) const { return flags[Index(column)] == 'N'; }

  private:
    static std::size_t Index(int column) { return static_cast<std::size_t>(column - kFirstColumn); }
};

// The view of slot 7..11 of the program's tables, parameters and display profile; any other
// slot throws std::out_of_range.
ColumnView MakeColumnView(const Program& program, int slot);

// x(i) = (i - OriginX) * xUnit / UnitSpacingX; the column may be a half (a midpoint).
float WorldX(const ColumnView& view, float column);
// The x of column i as the studies show and list it: x(i) rounded for display.
float ShownX(const ColumnView& view, int column);
// yv(y) = OriginY - y * UnitSpacingY / yUnit.
float VirtualRow(const ColumnView& view, float y);
// The column and both its neighbours one step away have an image: what every test on three
// columns needs first.
bool ImagesAround(const ColumnView& view, int column);
// Continuity at column i: the column and both neighbours have an image, and neither neighbour is
// a yUnit or more away.
bool ContinuousAt(const ColumnView& view, int column);
// The first of the columns 20, 20 + s, ..., 620 whose world x is at or right of x. When the unit's
// rounding leaves even column 620 left of x (a limit typed at the axis end), column 620.
int FirstColumnAtOrRightOf(const ColumnView& view, float x);

}  // namespace curvarium
