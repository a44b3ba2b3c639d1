#include "study/highlight.h"

#include "core/program.h"
#include "study/study_lines.h"

namespace curvarium {

void HighlightSegments(Program& program, const ColumnView& view, int column) {
    const DisplayProfile& p = program.profile;
    const int s = view.step;
    // The arc length highlights up to its upper limit, which may be the last plotted column:
    // a segment towards a column beyond the tables is left out.
    const bool before = column - s >= kFirstColumn;
    const bool after = column + s <= kLastColumn;
    const float x0 = static_cast<float>(column - s) / p.xScale;
    const float x1 = static_cast<float>(column) / p.xScale;
    const float x2 = static_cast<float>(column + s) / p.xScale;
    const float y0 = before ? VirtualRow(view, view.Y(column - s)) / p.yScale : 0;
    const float y1 = VirtualRow(view, view.Y(column)) / p.yScale;
    const float y2 = after ? VirtualRow(view, view.Y(column + s)) / p.yScale : 0;
    for (float lower : {0.0f, 1.0f}) {
        if (before) DrawStudyLine(program, x0, y0 + lower, x1, y1 + lower);
        if (after) DrawStudyLine(program, x1, y1 + lower, x2, y2 + lower);
    }
}

}  // namespace curvarium
