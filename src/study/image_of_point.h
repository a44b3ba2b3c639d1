#pragma once
// Study-menu option 1: the value of the first function at a typed x, and a walk along the curve
// with the arrow keys.

namespace curvarium {

struct Program;

// StudyOutcome 1 after ESC at the input, 2 after an x refused or off the X axis, 3 when the last
// x evaluated had no image, 0 otherwise.
void ImageOfPoint(Program& program);

}  // namespace curvarium
