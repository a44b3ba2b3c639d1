/*
 * Asks for an x, shows the function's value there with a vertical line from the curve to the X
 * axis, and lets the arrow keys move the point. The expression is compiled once, then evaluated
 * afresh at each x, so the value does not depend on the plotted columns. Each turn of the loop
 * saves the screen column, draws over it, waits for a key and puts the column back before the next
 * point.
 */
#include "study/image_of_point.h"

#include <optional>
#include <string>

#include "core/program.h"
#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "graph/audio_play.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "platform/pc/key.h"
#include "study/column_scan.h"
#include "study/column_sums.h"
#include "study/column_view.h"
#include "study/limits.h"
#include "study/study_lines.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr int kInputColumn = 30;

// f at x, or nothing where f has no image.
std::optional<float> Evaluate(Program& program, float x) {
    float y = 0;
    // The status doubles as the result: if it is no longer kEvaluating after the call, x has no
    // image and y is ignored. It goes back to kOk either way.
    program.evalStatus = status::kEvaluating;
    EvaluateExpression(program, x, y);
    const bool defined = program.evalStatus == status::kEvaluating;
    program.evalStatus = status::kOk;
    if (!defined) return std::nullopt;
    return y;
}

}  // namespace

void ImageOfPoint(Program& program) {
    StudyState& study = program.study;
    const DisplayProfile& profile = program.profile;
    const PlotParameters& params = program.params;
    PrintText(program, "Cálculo de una imagen");
    PrintOnStatusRow(program, 1, Cp437("Introducir el valor de la x:            "));
    ReadStudyNumber(program, kInputColumn);
    if (study.studyOutcome == StudyOutcome::kBackToMenu) return;
    // A zero is accepted only when the edited text is exactly "0"; otherwise the study ends with
    // the message.
    if (study.studyNumber == 0 && program.editor.buffer != "0") {
        PrintOnStatusRow(program, 1, "Valor de la x incorrecto");
        study.studyOutcome = StudyOutcome::kMessageToRead;
        return;
    }

    const int slot = study.activeSlots[1];
    const ColumnView view = MakeColumnView(program, slot);
    CompileExpression(program, params.fieldText[static_cast<std::size_t>(slot)]);
    // The arrow keys' step: the world width of one plotted column, rounded for display.
    const float dx = RoundForDisplay(ColumnWidth(view));
    float x = study.studyNumber;
    for (;;) {
        // Rounded again on every turn, so that the errors of repeated steps do not pile up in x.
        x = RoundForDisplay(x);
        const std::optional<float> y = Evaluate(program, x);
        ClearStatusLine(program);
        std::string line = "x=" + FormatNumber(x) + "y=";
        bool marked = false;
        float markColumn = 0;
        if (!y) {
            line += "NO TIENE IMAGEN    ";
            PrintOnStatusRow(program, 1, line);
            study.studyOutcome = StudyOutcome::kNoResult;
        } else {
            line += FormatNumber(RoundForDisplay(*y));
            PrintOnStatusRow(program, 1, line);
            // Both axis ends are accepted here. Beyond them the value stays on the status row, but
            // there is no place for a mark and the study ends.
            if (!(params.xLeft <= x && x <= params.xRight)) {
                // The message follows the text, so 12 characters put it at column 13, but it
                // starts no further right than the prompt column.
                int column = 1 + static_cast<int>(line.size());
                if (column > profile.promptColumn) column = profile.promptColumn;
                PrintOnStatusRow(program, column, ",Fuera de la pantalla");
                study.studyOutcome = StudyOutcome::kMessageToRead;
                return;
            }
            markColumn = VirtualColumnOf(program, x);
            SoundCursor(program, *y, markColumn);
            // Must come before the line is drawn, or the restore would bring the line back too.
            SaveColumnUnderCursor(program, markColumn);
            const float px = markColumn / profile.xScale;
            const float py = VirtualRow(view, *y) / profile.yScale;
            DrawStudyLine(program, px, py, px, view.originY / profile.yScale);
            marked = true;
        }
        const std::string arrows = {static_cast<char>(27), ' ', static_cast<char>(26)};
        PrintOnStatusRow(program, profile.promptColumn, arrows + " Continuar");

        PromptWalk(program);
        const Key key = program.pc.ReadKey();
        // Leaving here skips the restore, so the last line stays on the graph.
        if (!key.extended && (key.Upper() == 'C' || key.IsChar(ch::kEsc))) return;
        if (key.IsScan(scan::kLeft)) {
            const float left = x - dx;
            // A step that would reach the axis end is refused: with xLeft -4, x -3.5 and dx 0.5, x
            // stays and the same point is shown again.
            if (left > params.xLeft) x = left;
        } else if (key.IsScan(scan::kRight)) {
            const float right = x + dx;
            if (right < params.xRight) x = right;
        }
        if (marked) RestoreColumnUnderCursor(program, markColumn);
        // Drops the kNoResult of a point without image once the user moves on, so the outcome on
        // leaving is that of the last point shown.
        study.studyOutcome = StudyOutcome::kDone;
    }
}

}  // namespace curvarium
