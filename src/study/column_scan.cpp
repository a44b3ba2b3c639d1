#include "study/column_scan.h"

#include "core/program.h"
#include "graph/audio_play.h"
#include "graph/plot_pace.h"
#include "graph/study_prompts.h"
#include "study/column_view.h"
#include "study/study_lines.h"

namespace curvarium {

namespace {

// The study strip, or the column buffer of its own when the strip could not be allocated.
ImageBuffer& ColumnBuffer(Program& program) {
    auto& strip = program.buffers.studyStrip;
    return strip ? *strip : program.buffers.cursorColumn;
}

}  // namespace

void SaveColumnUnderCursor(Program& program, float virtualColumn) {
    const float x = virtualColumn / program.profile.xScale;
    program.pc.SaveRect(x, 0, x, program.profile.maxPixelY, ColumnBuffer(program));
}

void RestoreColumnUnderCursor(Program& program, float virtualColumn) {
    const ImageBuffer& buffer = ColumnBuffer(program);
    if (!buffer.holdsImage) return;
    const float x = virtualColumn / program.profile.xScale;
    program.pc.PutRect(x, 0, buffer, PutMode::Replace);
}

void DrawScanCursor(Program& program, const ColumnView& view, int column) {
    const auto j = static_cast<float>(column);
    DrawStudyVirtualLine(program, j, VirtualRow(view, view.Y(column)), j, view.originY);
}

bool WalkColumns(Program& program, const ColumnWalk& walk) {
    const int step = program.profile.pixelStep;
    StudyState& study = program.study;
    for (int column = walk.firstColumn; column <= walk.lastColumn; column += step) {
        if (walk.beforeCursor) walk.beforeCursor(column);
        SaveColumnUnderCursor(program, static_cast<float>(column));
        walk.drawCursor(column);
        if (walk.showXBeforeEscape) walk.showX(column);
        CheckEscape(program);
        if (study.studyOutcome == StudyOutcome::kBackToMenu) return false;
        if (!walk.showXBeforeEscape) walk.showX(column);
        const ColumnFind find = walk.test(column);
        if (find.found) {
            SoundPausePoint(program, column);
            AskContinueOrMenu(program);
            if (study.studyOutcome == StudyOutcome::kBackToMenu) return false;
            if (walk.afterPause) walk.afterPause(column);
        } else {
            RestoreColumnUnderCursor(program, static_cast<float>(column));
        }
        if (find.column > column) column = find.column;
        PaceColumn(program);
    }
    return true;
}

}  // namespace curvarium
