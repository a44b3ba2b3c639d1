#pragma once
// The one walk over the plotted columns that the scanning studies share: a cursor over each
// column, a look for ESC, the current x on the status row, the study's own test, and a pause at
// every point found, whose cursor then stays on the graph as its mark. The studies hand in what
// differs: the columns, the cursor's drawing, where x is shown and the test.

#include <functional>

namespace curvarium {

struct Program;
struct ColumnView;

// What the test of one column found.
struct ColumnFind {
    bool found = false;
    // The column the walk stands on after the test, when the test moved it past the columns it
    // has used (an inflection run); the walk goes on at the next one. 0: the tested column.
    int column = 0;
};

// Pixel rows from top to bottom (reals, either way round).
struct RowSpan {
    double top = 0;
    double bottom = 0;
};

struct ColumnWalk {
    int firstColumn = 0;  // walked: first, first + pixelStep, ... up to lastColumn
    int lastColumn = 0;
    // Run before the cursor is drawn (clearing the column's results), when the study does it
    // there; may be empty.
    std::function<void(int column)> beforeCursor;
    // Draws the cursor at the column; the screen column under it has been saved already.
    std::function<void(int column)> drawCursor;
    // The pixel rows that the cursor, and whatever the test draws, may cover at the column: only
    // they are saved and put back. Empty: the whole screen column. Text written on the status row
    // meanwhile need not be: every column writes the same cells again before anyone sees them.
    std::function<RowSpan(int column)> rowsDrawn;
    // Writes the column's x on the status row.
    std::function<void(int column)> showX;
    // True when x is shown before the look for ESC, false when after it.
    bool showXBeforeEscape = false;
    // The study's test: clears, tests, and records and shows a point it finds.
    std::function<ColumnFind(int column)> test;
    // Erases the point's text from the status row after the user chose to go on; may be empty.
    std::function<void(int column)> afterPause;
};

// Walks the columns. False when the user chose "M" at a pause or at the ESC prompt
// (kBackToMenu): the study stops at once, keeping what it has found; true after the last
// column.
bool WalkColumns(Program& program, const ColumnWalk& walk);

// The scan cursor of a function: a line in the study colour from the curve's point at the column
// down (or up) to the X axis; a column without image gives a dot on the axis.
void DrawScanCursor(Program& program, const ColumnView& view, int column);
// The rows of that cursor.
RowSpan ScanCursorRows(const Program& program, const ColumnView& view, int column);

// Saves the one-pixel screen column under a virtual column, top to bottom, into the study strip
// (or, without it, into the column buffer kept for that), and puts it back (erasing whatever was
// drawn over it since).
void SaveColumnUnderCursor(Program& program, float virtualColumn);
// Only the rows of the screen column between two pixel rows (one more each side).
void SaveColumnUnderCursor(Program& program, float virtualColumn, RowSpan rows);
void RestoreColumnUnderCursor(Program& program, float virtualColumn);

}  // namespace curvarium
