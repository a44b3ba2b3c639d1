#include "study/column_scan.h"

#include <algorithm>
#include <cmath>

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

void SaveColumnUnderCursor(Program& program, float virtualColumn, RowSpan rows) {
    const double last = program.profile.maxPixelY;
    double top = std::min(rows.top, rows.bottom), bottom = std::max(rows.top, rows.bottom);
    if (!(top >= -1e9) || !(bottom <= 1e9)) {  // NaN or far off: the whole column
        SaveColumnUnderCursor(program, virtualColumn);
        return;
    }
    // A pixel more each side for the rounding of the lines' ends, within the screen, so that the
    // save never misses the screen and keeps an older column.
    top = std::clamp(std::floor(top) - 1, 0.0, last);
    bottom = std::clamp(std::ceil(bottom) + 1, 0.0, last);
    const float x = virtualColumn / program.profile.xScale;
    program.pc.SaveRect(x, top, x, bottom, ColumnBuffer(program));
}

void RestoreColumnUnderCursor(Program& program, float virtualColumn) {
    const ImageBuffer& buffer = ColumnBuffer(program);
    if (!buffer.holdsImage) return;
    const float x = virtualColumn / program.profile.xScale;
    program.pc.PutRect(x, buffer.top - buffer.offsetY, buffer, PutMode::Replace);
}

RowSpan ScanCursorRows(const Program& program, const ColumnView& view, int column) {
    const float yScale = program.profile.yScale;
    return {VirtualRow(view, view.Y(column)) / yScale, view.originY / yScale};
}

void DrawScanCursor(Program& program, const ColumnView& view, int column) {
    const auto j = static_cast<float>(column);
    DrawStudyVirtualLine(program, j, VirtualRow(view, view.Y(column)), j, view.originY);
}

bool WalkColumns(Program& program, const ColumnWalk& walk) {
    const int step = program.profile.pixelStep;
    StudyState& study = program.study;
    // With only the cursor's rows saved, the status row's piece of the screen column is kept
    // apart: the x written there meanwhile is put back with it, as the whole column would be.
    Pc& pc = program.pc;
    const int statusTop = (program.profile.textRows - 1) * pc.cellHeight();
    ImageBuffer statusPiece;
    statusPiece.capacityWords = ImageBuffer::WordsNeeded(1, pc.cellHeight(), 8);
    for (int column = walk.firstColumn; column <= walk.lastColumn; column += step) {
        if (walk.beforeCursor) walk.beforeCursor(column);
        const float x = static_cast<float>(column) / program.profile.xScale;
        if (walk.rowsDrawn) {
            SaveColumnUnderCursor(program, static_cast<float>(column), walk.rowsDrawn(column));
            pc.SaveRect(x, statusTop, x, statusTop + pc.cellHeight() - 1, statusPiece);
        } else {
            SaveColumnUnderCursor(program, static_cast<float>(column));
        }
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
            if (walk.rowsDrawn && statusPiece.holdsImage)
                pc.PutRect(x, statusTop, statusPiece, PutMode::Replace);
        }
        if (find.column > column) column = find.column;
        PaceColumn(program);
    }
    return true;
}

}  // namespace curvarium
