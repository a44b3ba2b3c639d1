#pragma once
// Study-menu option 1: the value of the first function at a typed x, and a walk along the curve
// with the arrow keys.

namespace curvarium {

struct Program;

// The StudyOutcome it leaves: kBackToMenu after ESC at the input, kMessageToRead after an x
// refused or off the X axis, kNoResult when the last x evaluated had no image, kDone otherwise.
void ImageOfPoint(Program& program);

}  // namespace curvarium
