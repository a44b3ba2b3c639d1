#include "study/highlight.h"

#include "core/program.h"
#include "study/study_lines.h"

namespace curvarium {

void HighlightSegments(Program& program, const ColumnView& view, int column) {
    const DisplayProfile& p = program.profile;
    const int s = view.step;
    const float x0 = static_cast<float>(column - s) / p.xScale;
    const float x1 = static_cast<float>(column) / p.xScale;
    const float x2 = static_cast<float>(column + s) / p.xScale;
    const float y0 = VirtualRow(view, view.Y(column - s)) / p.yScale;
    const float y1 = VirtualRow(view, view.Y(column)) / p.yScale;
    const float y2 = VirtualRow(view, view.Y(column + s)) / p.yScale;
    for (float lower : {0.0f, 1.0f}) {
        DrawStudyLine(program, x0, y0 + lower, x1, y1 + lower);
        DrawStudyLine(program, x1, y1 + lower, x2, y2 + lower);
    }
}

}  // namespace curvarium
