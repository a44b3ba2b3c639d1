#include "study/derivative_at_point.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/program.h"
#include "expr/compiler.h"
#include "graph/audio_play.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "study/column_sums.h"
#include "study/column_view.h"
#include "study/limits.h"
#include "study/study_lines.h"
#include "study/tangent.h"
#include "study/tangent_underlay.h"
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

// One evaluation at x with its drawing. True when the screen under it was saved (and so has to be
// put back before the next x is drawn): the band in the study strip, or without the strip only
// what the drawing covers, in underlay. lastSlope: the last slope shown, which a slope beyond the
// single range (a fault) leaves as it is.
bool ShowDerivativeAt(Program& program, const ColumnView& view, float x, TangentBand& band,
                      TangentUnderlay& underlay, float& lastSlope) {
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
    SoundCursor(program, *y, VirtualColumnOf(program, x));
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
    const DisplayProfile& profile = program.profile;
    const float px = VirtualColumnOf(program, x) / profile.xScale;
    const float axisRow = view.originY / profile.yScale;
    const TangentEnds ends = TangentHeights(x, *y, m, TangentHalfWidth(view));
    band = TangentBandAt(program, column);
    bool saved = SaveTangentBand(program, band);
    if (!program.buffers.studyStrip) {
        const VirtualSegment t = TangentSegment(view, column, ends);
        const std::array<PixelSegment, 2> drawn = {{
            {px, row, px, axisRow},
            {t.x1 / profile.xScale, t.y1 / profile.yScale, t.x2 / profile.xScale,
             t.y2 / profile.yScale},
        }};
        underlay.Save(program, band, drawn);
        saved = true;
    }
    pc.Print(Cp437("y'=" + FormatNumber(RoundForDisplay(m))));

    DrawStudyLine(program, px, row, px, axisRow);
    DrawTangent(program, view, column, ends);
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
    TangentUnderlay underlay;
    for (;;) {
        x = RoundForDisplay(x);
        TangentBand band;
        const bool saved = ShowDerivativeAt(program, view, x, band, underlay, lastSlope);
        pc.Locate(statusRow, program.profile.promptColumn);
        pc.Print(std::string{static_cast<char>(27), ' ', static_cast<char>(26)} + " Continuar");
        for (;;) {
            PromptWalk(program);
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
        if (saved && program.buffers.studyStrip) RestoreTangentBand(program, band);
        // Without the strip the whole band part of the status row goes back, as the band would.
        if (saved && !program.buffers.studyStrip) underlay.Restore(program, {1, 0});
        study.studyOutcome = StudyOutcome::kDone;
    }
}

}  // namespace curvarium
