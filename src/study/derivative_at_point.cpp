#include "study/derivative_at_point.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/program.h"
#include "expr/compiler.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/cp437.h"
#include "study/column_sums.h"
#include "study/column_view.h"
#include "study/limits.h"
#include "study/study_lines.h"
#include "study/tangent.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr int kInputColumn = 30;
constexpr float kTopRow = 20;
constexpr float kBottomRow = 368;

// The point can be drawn when it stands inside the X axis, short of its last column, and strictly
// between virtual rows 20 and 368; row is its pixel row.
bool Drawable(const Program& program, float x, float row, float h) {
    const PlotParameters& p = program.params;
    const float yScale = program.profile.yScale;
    return x > p.xLeft && x < p.xRight - h && row < kBottomRow / yScale && row > kTopRow / yScale;
}

// One evaluation at x with its drawing. True when a band was saved (and so has to be put back
// before the next x is drawn). lastSlope: the last slope shown, which a slope beyond the single
// range (a fault) leaves as it is.
bool ShowDerivativeAt(Program& program, const ColumnView& view, float x, TangentBand& band,
                      float& lastSlope) {
    Pc& pc = program.pc;
    const int statusRow = program.profile.textRows;
    const std::optional<float> y = EvaluateAt(program, x);
    ClearStatusLine(program);
    PrintOnStatusRow(program, 1, "x=" + FormatNumber(x));
    if (!y) {
        pc.Print(Cp437("NO TIENE IMAGEN, SIN DERIVADA."));
        program.study.studyOutcome = StudyOutcome::kNoResult;
        return false;
    }
    const float row = VirtualRow(view, *y) / program.profile.yScale;
    if (!Drawable(program, x, row, ColumnWidth(view))) {
        if (pc.cursorColumn() > program.profile.promptColumn)
            pc.Locate(statusRow, program.profile.promptColumn);
        pc.Print(Cp437(",Fuera de la pantalla."));
        program.study.studyOutcome = StudyOutcome::kNoResult;
        return false;
    }
    const int column = FirstColumnAtOrRightOf(view, x);
    const std::optional<float> slope = SlopeAt(view, column);
    if (!slope) {
        // Neither neighbour of the column has an image: there is no slope to show.
        pc.Print(Cp437("NO TIENE IMAGEN, SIN DERIVADA."));
        program.study.studyOutcome = StudyOutcome::kNoResult;
        return false;
    }
    if (std::isfinite(*slope)) lastSlope = *slope;
    const float m = lastSlope;
    band = TangentBandAt(program, column);
    const bool saved = SaveTangentBand(program, band);
    pc.Print(Cp437("y'=" + FormatNumber(RoundForDisplay(m))));

    const float px = VirtualColumnOf(program, x) / program.profile.xScale;
    DrawStudyLine(program, px, row, px, view.originY / program.profile.yScale);
    DrawTangent(program, view, column, TangentHeights(x, *y, m, TangentHalfWidth(view)));
    return saved;
}

}  // namespace

void DerivativeAtPoint(Program& program) {
    Pc& pc = program.pc;
    StudyState& study = program.study;
    const int statusRow = program.profile.textRows;
    PrintText(program, "Cálculo de la derivada en un punto");
    PrintOnStatusRow(program, 1, Cp437("Introducir el valor de la x:            "));
    ReadStudyNumber(program, kInputColumn);
    if (study.studyOutcome == StudyOutcome::kBackToMenu) return;
    if (!IsReadableNumber(study.studyNumber, program.editor.buffer)) {
        PrintOnStatusRow(program, 1, Cp437("Valor de la x incorrecto"));
        study.studyOutcome = StudyOutcome::kMessageToRead;
        return;
    }
    const int slot = study.activeSlots[1];
    CompileExpression(program, program.params.fieldText[static_cast<std::size_t>(slot)]);
    const ColumnView view = MakeColumnView(program, slot);
    const float step = RoundForDisplay(ColumnWidth(view));
    float x = study.studyNumber;
    float lastSlope = 0;
    for (;;) {
        x = RoundForDisplay(x);
        TangentBand band;
        const bool saved = ShowDerivativeAt(program, view, x, band, lastSlope);
        pc.Locate(statusRow, program.profile.promptColumn);
        pc.Print(std::string{static_cast<char>(27), ' ', static_cast<char>(26)} + " Continuar");
        for (;;) {
            const Key key = pc.ReadKey();
            const std::uint8_t c = key.Upper();
            if (c == 'C' || c == ch::kEsc) return;
            if (key.IsScan(scan::kLeft) && x - step > program.params.xLeft) {
                x = x - step;
                break;
            }
            if (key.IsScan(scan::kRight) && x + step < program.params.xRight) {
                x = x + step;
                break;
            }
        }
        if (saved) RestoreTangentBand(program, band);
        study.studyOutcome = StudyOutcome::kDone;
    }
}

}  // namespace curvarium
