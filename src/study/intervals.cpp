#include "study/intervals.h"

#include <algorithm>
#include <string>

#include "core/program.h"
#include "graph/readout.h"
#include "graph/status_row_draft.h"
#include "study/column_scan.h"
#include "study/column_view.h"
#include "study/highlight.h"
#include "study/interval_tests.h"
#include "study/study_lines.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {

void Intervals(Program& program) {
    StudyState& study = program.study;
    const IntervalKind kind =
        IntervalKindOf(study.studyOption.empty() ? 'B' : study.studyOption.front());
    const ColumnView view = MakeColumnView(program, study.activeSlots[1]);
    const int s = view.step;

    // The sample of the highlight, at the top right.
    DrawStudyVirtualLine(program, 500, 8, 600, 8);
    PrintOnStatusRow(program, 1, "x=");

    StatusRowDraft draft;
    ColumnWalk walk;
    walk.firstColumn = kFirstColumn + s;
    walk.lastColumn = kLastColumn - s;
    walk.drawCursor = [&](int column) { DrawScanCursor(program, view, column); };
    // The cursor and the thick redraw through the column's point and its neighbours'.
    walk.rowsDrawn = [&](int column) {
        const RowSpan cursor = ScanCursorRows(program, view, column);
        double top = std::min(cursor.top, cursor.bottom);
        double bottom = std::max(cursor.top, cursor.bottom);
        for (int k : {column - s, column + s}) {
            if (k < kFirstColumn || k > kLastColumn) continue;
            const double row = VirtualRow(view, view.Y(k)) / program.profile.yScale;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
        return RowSpan{top, bottom + 1};  // + 1: the lower of the two lines
    };
    walk.showX = [&](int column) {
        const NumberChars x = FormatNumberChars(ShownX(view, column));
        draft.Put(3, x.view());
        draft.Put(3 + x.size, "      ");
        draft.Write(program);
    };
    walk.test = [&](int column) {
        if (IntervalHolds(view, column, kind)) HighlightSegments(program, view, column);
        return ColumnFind{};  // nothing to stop at: the intervals are shown on the graph only
    };
    if (!WalkColumns(program, walk)) return;
    ClearStatusLine(program);
    study.studyOutcome = StudyOutcome::kDone;
}

}  // namespace curvarium
