#pragma once
// The local tests of the scanning studies, each a pure function of one function's column tables
// and a column: they decide whether the column holds a point and compute its numbers, and
// leave the screen and the result tables to the study that calls them.

#include <optional>

#include "core/result_lists.h"

namespace curvarium {

struct ColumnView;

// Where the stored values of the sweep meet the value y0: the study's numbers of a found point.
struct LevelCrossing {
    float x = 0;  // rounded for display
    float e = 0;  // error estimate
};

// The curve meets y0 at column j or between j - s and j: both columns have an image, the step
// between them is less than maxJump, and either Y(j) = y0 (x of j, e = 0) or the values change
// side strictly (x of the midpoint, e the step). Roots: y0 = 0, maxJump = yUnit.
std::optional<LevelCrossing> LevelCrossingAt(const ColumnView& view, int column, float y0,
                                             float maxJump);

struct Discontinuity {
    using Kind = LimitKind;
    Kind kind = Kind::Limit;
    float x = 0;            // x of the column, rounded for display
    float limit = 0;        // the limit (Kind::Limit), rounded for display
    float e = 0;            // error estimate (Kind::Limit only)
    float ResultY() const;  // the value (or sentinel) the study stores
};

// An isolated column without image between two with one (a limit, or ±∞ when the neighbours
// are a yUnit or more apart); else the curve leaving the Y window on one side and coming back on
// the other across the column (a possible infinite discontinuity).
std::optional<Discontinuity> DiscontinuityAt(const ColumnView& view, int column);

struct Extremum {
    float x = 0;  // rounded for display
    float y = 0;  // rounded for display
    float e = 0;
};

// A strict local maximum (or minimum) of the stored values at a column of continuity.
std::optional<Extremum> MaximumAt(const ColumnView& view, int column);
std::optional<Extremum> MinimumAt(const ColumnView& view, int column);

// e at a column: the mean of the steps to both neighbours.
float NeighbourError(const ColumnView& view, int column);

struct InflectionRun {
    int endColumn = 0;     // the first column after the run: the scan stands there afterwards
    int middleColumn = 0;  // the run's middle column, halves to even
    float x = 0;           // x of the middle, rounded for display
    float mean = 0;        // the mean of the run's stored values, rounded for display
    float e = 0;           // error estimate at endColumn
};

// The run of columns, from start on, at each of which the second difference of the stored
// values changes sign (with continuity there). The run never goes past lastColumn, so nothing
// beyond lastColumn + 2s is read. Nothing when start does not begin a run.
std::optional<InflectionRun> InflectionRunAt(const ColumnView& view, int start, int lastColumn);

}  // namespace curvarium
