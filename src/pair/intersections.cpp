/*
 * Sweeps the plotted columns for meeting points of two functions by filling a ColumnWalk with
 * lambdas and handing it to WalkColumns. IntersectionAt judges a column, and a hit goes to the
 * status row, the results, the first slot's flags and the error bound. The lambdas refer to
 * FindIntersections' locals, so these must outlive the walk.
 */
#include "pair/intersections.h"

#include <algorithm>
#include <cmath>

#include <optional>
#include <string>

#include "core/program.h"
#include "graph/readout.h"
#include "graph/report.h"
#include "graph/status_row_draft.h"
#include "graph/study_prompts.h"
#include "pair/crossing_cursor.h"
#include "pair/intersection_point.h"
#include "study/column_scan.h"
#include "study/column_view.h"
#include "study/listed_points.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

void ShowXLabel(Program& program) {
    PrintOnStatusRow(program, 1, "x=");
}

}  // namespace

void FindIntersections(Program& program) {
    StudyState& study = program.study;
    ClearStatusLine(program);
    ListActiveSlots(program);
    const int firstSlot = study.activeSlots[1];
    const ColumnView first = MakeColumnView(program, firstSlot);
    const ColumnView second = MakeColumnView(program, study.activeSlots[2]);
    PrintAt(program, 1, 1, "Puntos de corte");
    ShowXLabel(program);
    study.showErrorBounds = 1;
    study.errorBoundY = kFirstErrorBoundY;
    ClearListedPoints(program, firstSlot);

    StatusRowDraft draft;
    ColumnWalk walk;
    // IntersectionAt reads column k - step, so the walk starts one step in: with a step of 2 the
    // first test compares kFirstColumn + 2 with kFirstColumn.
    walk.firstColumn = kFirstColumn + first.step;
    walk.lastColumn = kLastColumn - first.step;
    walk.drawCursor = [&](int k) { DrawCrossingCursor(program, first, second, k); };
    walk.rowsDrawn = [&](int k) {
        const CrossingCursorRows rows = CrossingCursorAt(first, second, k, program.profile.yScale);
        // The axis may lie above, below or between the two curves, so the extremes are taken over
        // all three rows; near only repeats high or low.
        return RowSpan{std::min({rows.high, rows.low, rows.axis}),
                       std::max({rows.high, rows.low, rows.axis})};
    };
    walk.showX = [&](int k) {
        const NumberChars x = FormatNumberChars(ShownX(first, k));
        draft.Put(3, x.view());
        draft.Put(3 + x.size, "      ");
        draft.Write(program);
    };
    walk.showXBeforeEscape = true;
    walk.test = [&](int k) {
        const std::optional<IntersectionPoint> point = IntersectionAt(first, second, k);
        if (!point) return ColumnFind{};
        // An estimate beyond the single range is a fault: the bound keeps its value.
        if (std::isfinite(point->e) && point->e > study.errorBoundY) study.errorBoundY = point->e;
        PrintOnStatusRow(
            program, 3,
            FormatNumber(point->x) + " y= " + FormatNumber(point->y) + std::string(5, ' '));
        // A sign change is filed under the later column though its x is the midpoint's: with a
        // step of 2, a crossing between 98 and 100 gets the x of 99 at k = 100.
        program.results.x(k) = point->x;
        program.results.y(k) = point->y;
        program.results.pointAt(k) = true;
        program.columns.flags.at(firstSlot, k) = 'C';
        return ColumnFind{true};
    };
    walk.afterPause = [&](int) {
        // The clear takes the "x=" label with it, and showX writes from position 3 on.
        ClearStatusLine(program);
        ShowXLabel(program);
    };
    if (!WalkColumns(program, walk)) return;  // "M": the points found so far stay recorded

    ClearStatusLine(program);
    if (study.studyOutcome == StudyOutcome::kDone) {
        program.pc.Beep();
        PrintPrompt(program);
    }
}

}  // namespace curvarium
