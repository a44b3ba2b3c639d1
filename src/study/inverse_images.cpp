/*
 * Finds the x values at which the plotted curve meets a typed y. The value is checked first, then
 * drawn as a horizontal line, and the callbacks given to WalkColumns do the work at each column:
 * clear it, draw the cursor, show x, test for a crossing and tidy up after a pause. Points go to
 * the result lists and the column flags under the walked column, and the largest error found is
 * kept in the study state.
 */
#include "study/inverse_images.h"

#include <string>

#include "core/program.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "study/column_scan.h"
#include "study/column_view.h"
#include "study/listed_points.h"
#include "study/scan_finders.h"
#include "study/study_lines.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

// The label is 28 characters long, so the input starts after one blank.
constexpr int kInputColumn = 30;
constexpr int kClearedUpTo = 40;  // the point's x is blanked up to this text column

// The message that refuses y0, or nothing when it is accepted.
const char* Refusal(const Program& program, float y0) {
    // A value of 0 is believed only when the text is exactly "0", so "0.0" is refused too. The
    // range ends themselves are accepted.
    if (y0 == 0 && program.editor.buffer != "0") return "Valor de la y incorrecto";
    if (y0 < program.params.yLower) return "Valor de la y demasiado pequeño";
    if (y0 > program.params.yUpper) return "Valor de la y demasiado grande";
    return nullptr;
}

}  // namespace

void InverseImages(Program& program) {
    StudyState& study = program.study;
    PrintText(program, "Cálculo de antiimágenes");
    PrintOnStatusRow(program, 1, Cp437("Introducir el valor de la y:            "));
    ReadStudyNumber(program, kInputColumn);
    if (study.studyOutcome == StudyOutcome::kBackToMenu) return;
    const float y0 = study.studyNumber;
    if (const char* refusal = Refusal(program, y0)) {
        PrintOnStatusRow(program, 1, Cp437(refusal));
        study.studyOutcome = StudyOutcome::kMessageToRead;
        return;
    }

    const int slot = study.activeSlots[1];
    const ColumnView view = MakeColumnView(program, slot);
    const float row = VirtualRow(view, y0);
    DrawStudyVirtualLine(program, kFirstColumn, row, kLastColumn, row);
    const std::string label = "y=" + FormatNumber(y0) + "x=";
    PrintOnStatusRow(program, 1, label);
    // x is written right behind the label: a label of 6 characters fills columns 1 to 6 and gives
    // x0 = 7. The label is plain ASCII, so its size in bytes is its width on the screen.
    const int x0 = 1 + static_cast<int>(label.size());
    ClearListedPoints(program, slot);

    ColumnWalk walk;
    // One step is left out at either end, so that every walked column has a plotted neighbour on
    // both sides. With a step of 4 the walk goes from 24 to 616.
    walk.firstColumn = kFirstColumn + view.step;
    walk.lastColumn = kLastColumn - view.step;
    walk.beforeCursor = [&](int j) {
        program.results.y(j) = 0;
        char& flag = program.columns.flags.at(slot, j);
        // The "N" must survive, because it marks a column without image.
        if (flag != 'N') flag = ' ';
    };
    walk.drawCursor = [&](int j) { DrawScanCursor(program, view, j); };
    walk.showX = [&](int j) {
        const float x = ShownX(view, j);
        PrintOnStatusRow(program, x0, FormatNumber(x) + std::string(6, ' '));
    };
    walk.test = [&](int j) {
        const auto found = LevelCrossingAt(view, j, y0, study.yRange);
        if (!found) return ColumnFind{};
        PrintOnStatusRow(program, x0, FormatNumber(found->x));
        program.results.x(j) = found->x;
        program.results.pointAt(j) = true;
        program.columns.flags.at(slot, j) = 'G';
        // The bound is only ever raised here, so it ends as the largest error among the points
        // found.
        if (found->e > study.errorBoundY) study.errorBoundY = found->e;
        return ColumnFind{true};
    };
    walk.afterPause = [&](int) {
        // Without this test a label reaching past column 41 would give a negative count, which
        // turns into a huge size. With x0 = 7 the count is 34, which blanks columns 7 to 40.
        if (x0 <= kClearedUpTo)
            PrintOnStatusRow(program, x0,
                             std::string(static_cast<std::size_t>(kClearedUpTo - x0 + 1), ' '));
    };
    if (!WalkColumns(program, walk)) return;
    ClearStatusLine(program);
    // Reached only after a complete walk; a walk cut short leaves the setting as it was.
    study.showErrorBounds = 1;
    study.studyOutcome = StudyOutcome::kDone;
}

}  // namespace curvarium
