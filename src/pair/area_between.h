#pragma once

namespace curvarium {

struct Program;

// Key R with two functions plotted: reads a lower and an upper limit, draws both functions'
// limit lines at each and shades the region between the curves column by column while it sums
// the area. kDone with the area on the status row, kMessageToRead after a message, kBackToMenu
// after ESC or "M".
void AreaBetweenFunctions(Program& program);

}  // namespace curvarium
