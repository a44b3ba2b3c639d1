/*
 * Replaces the graph with a derived curve alone, once the user has chosen to go on at the pause.
 * The studied function's view gives only the scales and the column step; heights and gaps come
 * from the result lists, which the study must have filled before the call. The helper in the
 * derivative colour serves the earlier stage, while the curve is still being built over the graph.
 */
#include "study/derived_curve_screen.h"

#include <string>

#include "core/program.h"
#include "graph/axes.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "study/column_view.h"
#include "study/study_lines.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr float kPlaneTop = 0;
constexpr float kPlaneBottom = 400;

bool OutsidePlane(float row) {
    return row < kPlaneTop || row > kPlaneBottom;
}

void PrintTitle(Program& program) {
    const std::string& option = program.study.studyOption;
    program.pc.Locate(1, 1);
    if (option == "H") {
        PrintText(program, "Función Integral");
        // The integral sign spans two rows: its upper half with the limit x, then its lower half
        // with the typed lower limit.
        const int statusRow = program.profile.textRows;
        PrintAt(program, statusRow - 1, 1, "⌠ x");
        PrintOnStatusRow(program, 1,
                         Cp437("⌡") + FormatNumber(program.study.studyNumber) + "f(x) dx ");
    } else {
        PrintText(program, option == "G" ? "Función derivada segunda" : "Función derivada");
    }
}

}  // namespace

// Rows 0 and 400 count as inside. Rows -10 and 50 give a segment, -10 and -30 give none.
bool DerivedSegmentShown(float vp, float vc) {
    return !(OutsidePlane(vp) && OutsidePlane(vc));
}

void DrawInDerivativeColour(Program& program, float x1, float y1, float x2, float y2) {
    const DisplayProfile& p = program.profile;
    program.pc.DrawLine(x1 / p.xScale, y1 / p.yScale, x2 / p.xScale, y2 / p.yScale,
                        static_cast<int>(p.derivativeColour));
}

void DerivedCurveScreen(Program& program) {
    AskContinueOrMenu(program);
    if (program.study.studyOutcome == StudyOutcome::kBackToMenu) return;
    program.pc.ClearScreen();
    PrintTitle(program);
    DrawAxes(program);

    const ColumnView view = MakeColumnView(program, program.study.activeSlots[1]);
    const int s = view.step;
    ResultLists& results = program.results;
    int run = 0;
    for (int j = kFirstColumn + s; j <= kLastColumn - s; j += s) {
        // Counts the columns with a value since the last gap. With marks N, blank, blank it goes
        // 0, 1, 2, so the first segment joins the last two columns.
        run = results.mark(j) == 'N' ? 0 : run + 1;
        if (run <= 1) continue;
        const float vp = VirtualRow(view, results.y(j - s));
        const float vc = VirtualRow(view, results.y(j));
        if (!DerivedSegmentShown(vp, vc)) continue;
        DrawStudyVirtualLine(program, static_cast<float>(j - s), vp, static_cast<float>(j), vc);
    }
    program.study.studyOutcome = StudyOutcome::kDone;
}

}  // namespace curvarium
