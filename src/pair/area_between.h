#pragma once

namespace curvarium {

struct Program;

// Key R with two functions plotted: reads a lower and an upper limit, draws both functions'
// limit lines at each and shades the region between the curves column by column while it sums
// the area. StudyOutcome 0 with the area on the status row, 2 after a message, 1 after ESC or
// "M".
void AreaBetweenFunctions(Program& program);

}  // namespace curvarium
