/*
 * Draws straight lines in the study colour; virtual coordinates are first divided by the profile's
 * scales, then drawn through the same pixel routine.
 */
#include "study/study_lines.h"

#include "core/program.h"

namespace curvarium {

void DrawStudyLine(Program& program, float px1, float py1, float px2, float py2) {
    program.pc.DrawLine(px1, py1, px2, py2, static_cast<int>(program.profile.studyColour));
}

void DrawStudyVirtualLine(Program& program, float x1, float y1, float x2, float y2) {
    const DisplayProfile& p = program.profile;
    DrawStudyLine(program, x1 / p.xScale, y1 / p.yScale, x2 / p.xScale, y2 / p.yScale);
}

}  // namespace curvarium
