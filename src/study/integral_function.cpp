/*
 * Builds the integral function of the first active function from a typed start value and draws it
 * over the graph while it grows. IntegralWalk supplies the steps, to the right of the start and
 * then to its left, and the loop stores each sum in the result lists, shows it on the two bottom
 * rows and draws the piece of curve that leads to it. DerivedCurveScreen runs once the walk has
 * ended without a missing image or ESC.
 */
#include "study/integral_function.h"

#include <string>

#include "core/program.h"
#include "graph/plot_pace.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "study/column_view.h"
#include "study/derived_curve_screen.h"
#include "study/integral_walk.h"
#include "study/limits.h"
#include "study/status_value.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

// The label is 22 characters long, so the input starts after one blank.
constexpr int kStartInputColumn = 24;
constexpr std::string_view kFourteenBlanks = "              ";

// The walk met a column without image: the integral cannot go on, and nothing is shown of it.
void StopAtColumnWithoutImage(Program& program, const ColumnView& view, int column) {
    PrintAt(program, program.profile.textRows - 1, 1, Blanks(12));
    ReportNoImageAt(program, WorldX(view, static_cast<float>(column)), kNoImageRest);
}

}  // namespace

void IntegralFunction(Program& program) {
    StudyState& study = program.study;
    ResultLists& results = program.results;
    const int slot = study.activeSlots[1];
    const int upperRow = program.profile.textRows - 1;

    PrintText(program, "Función Integral");
    float a = 0;
    if (!ReadLowerLimit(program, "Valor inicial de la x:", kStartInputColumn, a)) return;
    if (!MarkLimit(program, slot, a)) return;
    const ColumnView view = MakeColumnView(program, slot);
    const int start = FirstColumnAtOrRightOf(view, a);

    PrintAt(program, upperRow, 1, "⌠");
    // Nothing may be printed between this text and the reading of the cursor column below. If the
    // final "0" falls at column 17, the cursor is left at 18, and 18 - 2 = 16 is the blank in
    // front of the "0".
    PrintOnStatusRow(program, 1, Cp437("⌡") + FormatNumber(a) + "f(x) dx = 0");
    // The running value is written over the blank in front of that "0".
    const int valueColumn = program.pc.cursorColumn() - 2;
    // The walk returns the start column only when it has no image, so its value F = 0 is stored
    // here.
    results.y(start) = 0;
    results.mark(start) = ' ';

    StatusValue shownX(3, 1);
    // The walk keeps a reference to view, which must therefore outlive it.
    IntegralWalk walk(view, start);
    while (const std::optional<IntegralStep> step = walk.Next()) {
        const int j = step->column;
        if (step->noImage) {
            StopAtColumnWithoutImage(program, view, j);
            return;
        }
        shownX.Write(program, FormatNumberChars(ShownX(view, j)).view(), 6);
        PrintOnStatusRow(program, valueColumn,
                         FormatNumberChars(RoundForDisplay(step->sum)).view());
        // The unrounded sum is stored; only the text on the status row is rounded.
        results.y(j) = step->sum;
        results.mark(j) = ' ';
        CheckEscape(program);
        if (study.studyOutcome == StudyOutcome::kBackToMenu) return;
        // The piece starts at the step's own previous column and sum. On the first step to the
        // left these are the start column and 0 again, so no line joins the right end of the curve
        // to its left part.
        const float vp = VirtualRow(view, step->previousSum);
        const float vc = VirtualRow(view, step->sum);
        if (DerivedSegmentShown(vp, vc)) {
            DrawInDerivativeColour(program, static_cast<float>(step->fromColumn), vp,
                                   static_cast<float>(j), vc);
        }
        // Wipes the value so that a shorter one written next does not keep its last digits.
        PrintOnStatusRow(program, valueColumn, kFourteenBlanks);
        PaceColumn(program);
    }
    // Puts the letter x at column 3, where the moving x was written, so that the upper limit reads
    // x again.
    PrintAt(program, upperRow, 2, " x     ");
    DerivedCurveScreen(program);
}

}  // namespace curvarium
