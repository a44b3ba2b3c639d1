#include "study/column_sums.h"

#include <cmath>

namespace curvarium {

float ColumnWidth(const ColumnView& view) {
    const float t = static_cast<float>(view.step) * view.xUnit;
    return t / view.unitSpacingX;
}

float AddTrapezoid(const ColumnView& view, int column, float sum) {
    const float here = view.Y(column);
    const float before = view.Y(column - view.step);
    const auto step = static_cast<float>(view.step);
    float t = here + before;
    t = t * step;
    t = t / (2 * view.unitSpacingX);
    t = t * view.xUnit;
    if (!std::isfinite(t)) {
        // Two values near the top of the single range overflow their sum, though not the
        // trapezoid: there it is worked out in double and rounded once.
        double wide = static_cast<double>(here) + before;
        wide = wide * step / (2 * static_cast<double>(view.unitSpacingX)) * view.xUnit;
        t = static_cast<float>(wide);
    }
    return t + sum;
}

float AddChord(const ColumnView& view, int column, float sum) {
    const float h = ColumnWidth(view);
    const float rise = view.Y(column) - view.Y(column - view.step);
    const float squares = h * h + rise * rise;
    // A rise beyond about 1.8E+19 overflows its square, though not the chord: there the chord
    // is the rise itself to the last digit a single holds.
    const float chord = std::isfinite(squares) ? std::sqrt(squares) : std::fabs(rise);
    return chord + sum;
}

}  // namespace curvarium
