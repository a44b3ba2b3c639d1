/*
 * Spreads the sweep's duration evenly over its columns, one delay each.
 */
#include "graph/plot_pace.h"

#include "core/program.h"

namespace curvarium {

double ColumnPaceMs(const Program& program) {
    const int step = program.profile.pixelStep > 0 ? program.profile.pixelStep : 1;
    // Both ends count: a step of 2 gives 600 / 2 + 1 = 301.
    const int columns = (kLastColumn - kFirstColumn) / step + 1;
    return program.sweepDurationMs / columns;
}

void PaceColumn(Program& program) {
    const double ms = ColumnPaceMs(program);
    if (ms > 0) program.pc.Delay(ms);
}

}  // namespace curvarium
