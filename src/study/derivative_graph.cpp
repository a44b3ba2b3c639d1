#include "study/derivative_graph.h"

#include <array>
#include <string>

#include "core/program.h"
#include "graph/plot_pace.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "study/column_view.h"
#include "study/derived_curve_screen.h"
#include "study/difference_quotients.h"
#include "study/tangent.h"
#include "study/tangent_underlay.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr int kValueColumn = 10;  // where "y'=" or the message stands on the status row
// The status-row cells every column writes before its pause: x from 3, the message or value from
// 10, the blanks from 13 to 37.
constexpr TangentUnderlay::CellSpan kRewrittenCells{3, 37};

// The vertical line from the curve to the X axis and the tangent through the curve's point at
// column j, in the study colour, with the screen under them saved first so that it can be put
// back after the column.
void DrawMovingTangent(Program& program, const ColumnView& view, int j, float slope,
                       TangentUnderlay& underlay) {
    const DisplayProfile& p = program.profile;
    const auto column = static_cast<float>(j);
    const float curveRow = VirtualRow(view, view.Y(j));
    const float x = WorldX(view, column);
    const TangentEnds ends = TangentHeights(x, view.Y(j), slope, TangentHalfWidth(view));
    const VirtualSegment tangent = TangentSegment(view, j, ends);
    const std::array<PixelSegment, 2> drawn = {{
        {column / p.xScale, curveRow / p.yScale, column / p.xScale, view.originY / p.yScale},
        {tangent.x1 / p.xScale, tangent.y1 / p.yScale, tangent.x2 / p.xScale,
         tangent.y2 / p.yScale},
    }};
    underlay.Save(program, TangentBandAt(program, j), drawn);
    PrintOnStatusRow(program, kValueColumn, "y'=");
    underlay.Draw(program, static_cast<int>(p.studyColour));
}

}  // namespace

void DerivativeGraph(Program& program) {
    StudyState& study = program.study;
    ResultLists& results = program.results;
    const bool second = study.studyOption == "G";
    const DerivativeOrder order = second ? DerivativeOrder::Second : DerivativeOrder::First;
    const ColumnView view = MakeColumnView(program, study.activeSlots[1]);
    const int s = view.step;

    PrintOnStatusRow(program, 1, "x=");
    TangentUnderlay underlay;
    int run = 0;
    float previous = 0;
    float m = 0;
    for (int j = kFirstColumn + s; j <= kLastColumn - s; j += s) {
        PrintOnStatusRow(program, 13, Blanks(25));
        PrintOnStatusRow(program, 3, FormatNumber(ShownX(view, j)) + Blanks(4));
        const DerivedValue derived = DerivativeAt(view, order, j, study.yRange);
        switch (derived.kind) {
            case DerivedKind::NoImage:
                PrintOnStatusRow(program, kValueColumn,
                                 second ? "NO TIENE DERIVADA SEGUNDA" : "NO TIENE DERIVADA");
                results.mark(j) = 'N';
                run = 0;
                break;
            case DerivedKind::Steep:
                PrintOnStatusRow(program, kValueColumn, second ? "y''=" : "y'=");
                PrintOnStatusRow(program, 14, Cp437("-> ± ∞"));
                results.mark(j) = 'N';
                run = 0;
                break;
            case DerivedKind::Value:
                ++run;
                m = derived.value;
                if (second) {
                    PrintOnStatusRow(program, kValueColumn, "y''=");
                } else {
                    DrawMovingTangent(program, view, j, m, underlay);
                }
                PrintOnStatusRow(program, kValueColumn + (second ? 4 : 3),
                                 FormatNumber(RoundForDisplay(m)) + Blanks(16));
                results.y(j) = m;
                results.mark(j) = ' ';
                break;
        }
        CheckEscape(program);
        if (study.studyOutcome == StudyOutcome::kBackToMenu) return;
        underlay.Restore(program, kRewrittenCells);
        if (run > 1) {
            DrawInDerivativeColour(program, static_cast<float>(j - s), VirtualRow(view, previous),
                                   static_cast<float>(j), VirtualRow(view, m));
        }
        previous = m;
        PaceColumn(program);
    }
    ClearStatusLine(program);
    DerivedCurveScreen(program);
}

}  // namespace curvarium
