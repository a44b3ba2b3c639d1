#include "study/column_sums.h"

#include <cmath>

#include "study/single_range.h"

namespace curvarium {

float ColumnWidth(const ColumnView& view) {
    const float t = static_cast<float>(view.step) * view.xUnit;
    return t / view.unitSpacingX;
}

std::optional<float> AddTrapezoid(const ColumnView& view, int column, float sum) {
    const float here = view.Y(column);
    const float before = view.Y(column - view.step);
    const auto step = static_cast<float>(view.step);
    float t = here + before;
    t = t * step;
    t = t / (2 * view.unitSpacingX);
    t = t * view.xUnit;
    if (!std::isfinite(t)) {
        // Two values near the top of the single range overflow their sum, though not always the
        // trapezoid: there it is worked out in double and rounded once.
        double wide = static_cast<double>(here) + before;
        wide = wide * step / (2 * static_cast<double>(view.unitSpacingX)) * view.xUnit;
        const std::optional<float> rounded = RoundedToSingle(wide);
        if (!rounded) return std::nullopt;
        t = *rounded;
    }
    return Finite(t + sum);
}

std::optional<float> AddChord(const ColumnView& view, int column, float sum) {
    const float h = ColumnWidth(view);
    const float here = view.Y(column);
    const float before = view.Y(column - view.step);
    const float rise = here - before;
    const float squares = h * h + rise * rise;
    float chord = std::sqrt(squares);
    if (!std::isfinite(chord)) {
        // A rise beyond about 1.8E+19 overflows its square, though not the chord (then the rise
        // itself to the last digit a single holds): worked out in double and rounded once.
        const double wideRise = static_cast<double>(here) - before;
        const std::optional<float> rounded = RoundedToSingle(std::hypot(double{h}, wideRise));
        if (!rounded) return std::nullopt;
        chord = *rounded;
    }
    return Finite(chord + sum);
}

}  // namespace curvarium
