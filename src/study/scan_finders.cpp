/*
 * Decides from a few neighbouring column values whether a point lies at a column, and computes its
 * position, value and error estimate. The functions only read the ColumnView and return an empty
 * optional when there is no point. They do not check that the neighbouring columns exist, so the
 * caller must keep far enough from the ends. NeighbourError supplies the estimate for extrema and
 * inflection runs alike.
 */
#include "study/scan_finders.h"

#include <cmath>

#include "study/column_view.h"
#include "study/single_range.h"
#include "ui/number_format.h"

namespace curvarium {
namespace {

// Whether the second difference changes sign at column j (differences formed in this order).
bool SecondDifferenceTurns(const ColumnView& view, int j) {
    // Each difference is a value minus the one to its right. The values -8, -1, 0, 1, 8 give -7,
    // -1, -1, -7, so a < b and c > d: a turn. On a straight line with equal differences the strict
    // comparisons all fail.
    const int s = view.step;
    const float a = view.Y(j - 2 * s) - view.Y(j - s);
    const float b = view.Y(j - s) - view.Y(j);
    const float c = view.Y(j) - view.Y(j + s);
    const float d = view.Y(j + s) - view.Y(j + 2 * s);
    return (a < b && c > d) || (a > b && c < d);
}

}  // namespace

std::optional<LevelCrossing> LevelCrossingAt(const ColumnView& view, int column, float y0,
                                             float maxJump) {
    const int prev = column - view.step;
    if (view.N(column) || view.N(prev)) return std::nullopt;
    const float here = view.Y(column);
    const float before = view.Y(prev);
    // Written as a negated "less than" so that a NaN difference is refused too.
    if (!(std::fabs(before - here) < maxJump)) return std::nullopt;
    if (here == y0) return LevelCrossing{ShownX(view, column), 0};
    // Both sides must be strict, so a curve that met y0 exactly at the previous column is not
    // reported again here: 1, 0, -1 gives one crossing, at the 0.
    const bool changesSide = (before > y0 && here < y0) || (before < y0 && here > y0);
    if (!changesSide) return std::nullopt;
    // The division is done in float to keep the half column: column 101 at step 1 gives 100.5.
    const float middle = static_cast<float>(2 * column - view.step) / 2;
    return LevelCrossing{RoundForDisplay(WorldX(view, middle)), std::fabs(here - before)};
}

float Discontinuity::ResultY() const {
    switch (kind) {
        case Kind::Limit:
            return limit;
        case Kind::InfiniteLimit:
            return kInfiniteLimit;
        case Kind::PossibleInfinite:
            return kPossibleInfinite;
    }
    return limit;
}

std::optional<Discontinuity> DiscontinuityAt(const ColumnView& view, int column) {
    const int prev = column - view.step;
    const int next = column + view.step;
    const float before = view.Y(prev);
    const float here = view.Y(column);
    const float after = view.Y(next);
    Discontinuity found;
    found.x = ShownX(view, column);
    if (!view.N(prev) && view.N(column) && !view.N(next)) {
        // The gap between the neighbours decides the kind: under a yUnit they are taken to close
        // in on one limit.
        if (std::fabs(before - after) >= view.yUnit) {
            found.kind = Discontinuity::Kind::InfiniteLimit;
            return found;
        }
        float sum = before + after;
        float mean = sum / 2;
        // Two neighbours near the top of the single range overflow their sum, not their mean:
        // there it is worked out in double and rounded once.
        if (!std::isfinite(mean))
            mean = RoundedToSingle((static_cast<double>(before) + after) / 2).value_or(mean);
        found.limit = RoundForDisplay(mean);
        const float l = found.limit;
        // The error is the mean distance of the neighbours from the rounded limit: 1.0 and 1.4
        // give limit 1.2 and e 0.2.
        sum = std::fabs(after - l) + std::fabs(l - before);
        found.e = sum / 2;
        return found;
    }
    // The middle value must still be moving away from the window: with a window of -5 to 5, the
    // values 6, 9, -7 qualify, but 6, 5.5, -7 do not.
    const bool upThenBelow = before > view.yUpper && here > before && after < view.yLower;
    const bool downThenAbove = before < view.yLower && here < before && after > view.yUpper;
    if (upThenBelow || downThenAbove) {
        found.kind = Discontinuity::Kind::PossibleInfinite;
        return found;
    }
    return std::nullopt;
}

float NeighbourError(const ColumnView& view, int column) {
    const float here = view.Y(column);
    const float sum =
        std::fabs(view.Y(column + view.step) - here) + std::fabs(here - view.Y(column - view.step));
    return sum / 2;
}

std::optional<Extremum> MaximumAt(const ColumnView& view, int column) {
    const float here = view.Y(column);
    // Two equal top values, as in 1, 3, 3, 1, give no maximum at either column.
    const bool top = view.Y(column - view.step) < here && here > view.Y(column + view.step);
    if (!top || !ContinuousAt(view, column)) return std::nullopt;
    return Extremum{ShownX(view, column), RoundForDisplay(here), NeighbourError(view, column)};
}

std::optional<Extremum> MinimumAt(const ColumnView& view, int column) {
    const float here = view.Y(column);
    const bool bottom = view.Y(column - view.step) > here && here < view.Y(column + view.step);
    if (!bottom || !ContinuousAt(view, column)) return std::nullopt;
    return Extremum{ShownX(view, column), RoundForDisplay(here), NeighbourError(view, column)};
}

std::optional<InflectionRun> InflectionRunAt(const ColumnView& view, int start, int lastColumn) {
    const int s = view.step;
    bool found = false;
    int j = start;
    // The column limit is tested first, so no value is read for a column past it.
    while (j <= lastColumn && ContinuousAt(view, j) && SecondDifferenceTurns(view, j)) {
        found = true;
        j += s;
    }
    if (!found) return std::nullopt;
    InflectionRun run;
    // Turns at columns 100, 102 and 104 with step 2 stop the loop at 106: the end is 106, the
    // middle (100 + 106 - 2) / 2 = 102 and the count 6 / 2 = 3.
    run.endColumn = j;
    // (start + j - s) / 2 to the nearest column, halves to even.
    run.middleColumn = static_cast<int>(std::nearbyint(static_cast<double>(start + j - s) / 2));
    run.x = ShownX(view, run.middleColumn);
    float sum = 0;
    for (int i = start; i < j; i += s) sum = sum + view.Y(i);
    const auto count = static_cast<float>((j - start) / s);
    run.mean = RoundForDisplay(sum / count);
    run.e = NeighbourError(view, j);
    return run;
}

}  // namespace curvarium
