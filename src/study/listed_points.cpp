/*
 * Resets one slot's study marks and the shared result lists, from one step inside the first column
 * to one inside the last, sparing 'N'.
 */
#include "study/listed_points.h"

#include "core/program.h"

namespace curvarium {

void ClearListedPoints(Program& program, int slot) {
    const int step = program.profile.pixelStep;
    ResultLists& results = program.results;
    for (int k = kFirstColumn + step; k <= kLastColumn - step; k += step) {
        results.x(k) = 0;
        results.y(k) = 0;
        results.pointAt(k) = false;
        char& flag = program.columns.flags.at(slot, k);
        if (flag != 'N') flag = ' ';
    }
}

}  // namespace curvarium
