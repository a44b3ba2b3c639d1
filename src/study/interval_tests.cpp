/*
 * Decides from three neighbouring plotted values whether the curve grows, falls or bends one way
 * at a column. Growth and decrease compare the values directly, while the two bending tests
 * compare the drop into the column with the drop out of it.
 */
#include "study/interval_tests.h"

#include <cmath>

namespace curvarium {

IntervalKind IntervalKindOf(char option) {
    switch (option) {
        case 'C':
            return IntervalKind::Decrease;
        case 'D':
            return IntervalKind::Concavity;
        case 'E':
            return IntervalKind::Convexity;
        default:
            return IntervalKind::Growth;
    }
}

bool IntervalHolds(const ColumnView& view, int column, IntervalKind kind) {
    if (!ImagesAround(view, column)) return false;
    const int s = view.step;
    const float before = view.Y(column - s);
    const float here = view.Y(column);
    const float after = view.Y(column + s);
    switch (kind) {
        case IntervalKind::Growth:
            return before < here && here < after;
        case IntervalKind::Decrease:
            return before > here && here > after;
        case IntervalKind::Concavity:
        case IntervalKind::Convexity:
            break;
    }
    const float fall = before - here;
    const float nextFall = here - after;
    // Written as a negated "less than" so that a NaN difference is refused too.
    if (!(std::fabs(fall) < view.yUnit && std::fabs(after - here) < view.yUnit)) return false;
    // Values 0.4, 0.1, 0 give drops of 0.3 and 0.1, so Concavity holds when yUnit is 1.
    return kind == IntervalKind::Concavity ? fall > nextFall : fall < nextFall;
}

}  // namespace curvarium
