/*
 * Reads two limits on the X axis, marks both on the graph and adds up the integral or the arc
 * length from one plotted column to the next. The limits are read in that order because the check
 * of the upper one needs the lower one. The loop then carries a running sum, draws its part of the
 * area or of the curve and rewrites the sum on the status row. A refused limit, a column without
 * image or ESC ends the study early with its own outcome, and kDone is set after the last column.
 */
#include "study/integral.h"

#include <optional>
#include <string>

#include "core/program.h"
#include "graph/plot_pace.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "study/column_sums.h"
#include "study/column_view.h"
#include "study/highlight.h"
#include "study/limits.h"
#include "study/status_value.h"
#include "study/study_lines.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

// Both limit labels are 24 characters long, so the typed number starts after one blank.
constexpr int kInputColumn = 26;
// In both result titles the "=" stands at column 19 and the first "0" at 21, so the running sum is
// written from the blank between them.
constexpr int kSumColumn = 20;

}  // namespace

void Integral(Program& program) {
    StudyState& study = program.study;
    const bool arcLength = study.arcLengthMode;
    PrintText(program, arcLength ? "Integral de línea entre dos puntos"
                                 : "Integral definida entre dos puntos");
    const int slot = study.activeSlots[1];
    const ColumnView view = MakeColumnView(program, slot);

    float lower = 0;
    if (!ReadLowerLimit(program, "Límite inferior de la x:", kInputColumn, lower)) return;
    if (!MarkLimit(program, slot, lower)) return;
    const int first = FirstColumnAtOrRightOf(view, lower);

    float upper = 0;
    // The blanks behind the label wipe what the lower limit left on the row.
    if (!ReadUpperLimit(program, "Límite superior de la x:                ", kInputColumn, lower,
                        upper))
        return;
    if (!MarkLimit(program, slot, upper)) return;
    const int last = FirstColumnAtOrRightOf(view, upper);

    PrintOnStatusRow(program, 1,
                     Cp437(arcLength ? "Integral de línea = 0" : "Integral definida = 0"));
    const DisplayProfile& profile = program.profile;
    const float axisRow = view.originY / profile.yScale;
    float sum = 0;
    StatusValue shownSum(kSumColumn);
    // Each pass handles the strip between j - step and j. With first = 100, last = 108 and a step
    // of 4 it runs for 104 and 108. When both limits fall on the same column it does not run at
    // all, and the 0 already printed is the result.
    for (int j = first + view.step; j <= last; j += view.step) {
        // Both ends of every step have an image; only the lower limit's own column is not the
        // upper end of an earlier step.
        const int without = view.N(j - view.step) ? j - view.step : j;
        if (view.N(without)) {
            // The message stands alone: the running sum may reach past its end.
            ClearStatusLine(program);
            ReportNoImageAt(program, ShownX(view, without), kNoImageRest);
            return;
        }
        std::optional<float> next;
        if (arcLength) {
            next = AddChord(view, j, sum);
            HighlightSegments(program, view, j);
        } else {
            const float px = static_cast<float>(j) / profile.xScale;
            DrawStudyLine(program, px, ClampedPixelRow(program, view.Y(j)), px, axisRow);
            next = AddTrapezoid(view, j, sum);
        }
        // A step whose sum overflows is abandoned: the sum keeps its last value.
        if (next) sum = *next;
        // Rounding is for the display alone; sum itself goes on unrounded, so the rounding does
        // not build up over the columns.
        shownSum.Write(program, FormatNumberChars(RoundForDisplay(sum)).view(), 9);
        CheckEscape(program);
        if (study.studyOutcome == StudyOutcome::kBackToMenu) return;
        PaceColumn(program);
    }
    study.studyOutcome = StudyOutcome::kDone;
}

}  // namespace curvarium
