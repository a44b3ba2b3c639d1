#include "pair/area_step.h"

#include <cmath>

namespace curvarium {

float AreaStep(const ColumnView& first, const ColumnView& second, int column) {
    const int previous = column - first.step;
    const float firstSum = first.Y(column) + first.Y(previous);
    const float secondSum = second.Y(column) + second.Y(previous);
    float term = std::fabs(firstSum - secondSum);
    term = term * static_cast<float>(first.step);
    term = term / (2.0f * first.unitSpacingX);
    return term * first.xUnit;
}

bool EitherLacksImage(const ColumnView& first, const ColumnView& second, int column) {
    return first.N(column) || second.N(column);
}

}  // namespace curvarium
