#include "study/derivative_graph.h"

#include <string>

#include "core/program.h"
#include "graph/plot_pace.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/cp437.h"
#include "study/column_view.h"
#include "study/derived_curve_screen.h"
#include "study/difference_quotients.h"
#include "study/study_lines.h"
#include "study/tangent.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr int kValueColumn = 10;  // where "y'=" or the message stands on the status row

std::string Blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

// The vertical line from the curve to the X axis and the tangent through the curve's point at
// column j; the band under them is saved first, so that it can be put back after the column.
std::optional<TangentBand> DrawMovingTangent(Program& program, const ColumnView& view, int j,
                                             float slope) {
    const TangentBand band = TangentBandAt(program, j);
    const bool saved = SaveTangentBand(program, band);
    PrintOnStatusRow(program, kValueColumn, "y'=");
    const auto column = static_cast<float>(j);
    DrawStudyVirtualLine(program, column, VirtualRow(view, view.Y(j)), column, view.originY);
    const float x = WorldX(view, column);
    DrawTangent(program, view, j, TangentHeights(x, view.Y(j), slope, TangentHalfWidth(view)));
    if (!saved) return std::nullopt;
    return band;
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
    int run = 0;
    float previous = 0;
    float m = 0;
    for (int j = kFirstColumn + s; j <= kLastColumn - s; j += s) {
        PrintOnStatusRow(program, 13, Blanks(25));
        PrintOnStatusRow(
            program, 3,
            FormatNumber(RoundForDisplay(WorldX(view, static_cast<float>(j)))) + Blanks(4));
        const DerivedValue derived = DerivativeAt(view, order, j, study.yRange);
        std::optional<TangentBand> band;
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
                    band = DrawMovingTangent(program, view, j, m);
                }
                PrintOnStatusRow(program, kValueColumn + (second ? 4 : 3),
                                 FormatNumber(RoundForDisplay(m)) + Blanks(16));
                results.y(j) = m;
                results.mark(j) = ' ';
                break;
        }
        CheckEscape(program);
        if (study.studyOutcome == 1) return;
        if (band) RestoreTangentBand(program, *band);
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
