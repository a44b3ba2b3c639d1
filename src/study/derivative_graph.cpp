#include "study/derivative_graph.h"

#include <array>
#include <string>
#include <string_view>

#include "core/program.h"
#include "graph/plot_pace.h"
#include "graph/readout.h"
#include "graph/status_row_draft.h"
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
constexpr std::string_view kBlanks = "                         ";  // 25

const std::string& SteepText() {
    static const std::string text = Cp437("-> ± ∞");
    return text;
}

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
    underlay.SaveAndDraw(program, TangentBandAt(program, j), drawn,
                         static_cast<int>(p.studyColour));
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
    // Each cell of the status row is written once per column, with what its last writing puts
    // there: the blanks from 13 to 37, x from 3 with four blanks, then the message or "y'=" and
    // the value. The first derivative's value comes after its tangent, so that it is written over
    // the tangent's pixels.
    StatusRowDraft draft;
    for (int j = kFirstColumn + s; j <= kLastColumn - s; j += s) {
        draft.Put(13, kBlanks);
        const NumberChars shownX = FormatNumberChars(ShownX(view, j));
        draft.Put(3, shownX.view());
        draft.Put(3 + shownX.size, kBlanks.substr(0, 4));
        const DerivedValue derived = DerivativeAt(view, order, j, study.yRange);
        switch (derived.kind) {
            case DerivedKind::NoImage:
                draft.Put(kValueColumn, second ? "NO TIENE DERIVADA SEGUNDA" : "NO TIENE DERIVADA");
                draft.Write(program);
                results.mark(j) = 'N';
                run = 0;
                break;
            case DerivedKind::Steep:
                draft.Put(kValueColumn, second ? "y''=" : "y'=");
                draft.Put(14, SteepText());
                draft.Write(program);
                results.mark(j) = 'N';
                run = 0;
                break;
            case DerivedKind::Value: {
                ++run;
                m = derived.value;
                const int valueColumn = kValueColumn + (second ? 4 : 3);
                const NumberChars value = FormatNumberChars(RoundForDisplay(m));
                draft.Put(kValueColumn, second ? "y''=" : "y'=");
                if (second) {
                    draft.Put(valueColumn, value.view());
                    draft.Put(valueColumn + value.size, kBlanks.substr(0, 16));
                    draft.Write(program);
                } else {
                    draft.Drop(valueColumn, valueColumn + value.size + 15);
                    draft.Write(program);
                    DrawMovingTangent(program, view, j, m, underlay);
                    draft.Put(valueColumn, value.view());
                    draft.Put(valueColumn + value.size, kBlanks.substr(0, 16));
                    draft.Write(program);
                }
                results.y(j) = m;
                results.mark(j) = ' ';
                break;
            }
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
