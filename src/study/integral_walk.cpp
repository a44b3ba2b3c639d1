#include "study/integral_walk.h"

#include <cmath>

#include "study/single_range.h"

namespace curvarium {

IntegralWalk::IntegralWalk(const ColumnView& view, int startColumn)
    : view_(view), start_(startColumn), column_(startColumn) {}

std::optional<IntegralStep> IntegralWalk::Next() {
    if (stopped_) return std::nullopt;
    const int s = view_.step;
    if (!startChecked_) {
        // The start column is tested like every other: F cannot start at a column without image.
        startChecked_ = true;
        if (view_.N(start_)) {
            stopped_ = true;
            IntegralStep step;
            step.column = start_;
            step.fromColumn = start_;
            step.noImage = true;
            return step;
        }
    }
    if (!backward_ && column_ + s > kLastColumn) {
        backward_ = true;
        column_ = start_;
        sum_ = 0;
    }
    if (backward_ && column_ - s < kFirstColumn) {
        stopped_ = true;
        return std::nullopt;
    }
    IntegralStep step;
    step.fromColumn = column_;
    column_ = backward_ ? column_ - s : column_ + s;
    step.column = column_;
    step.previousSum = sum_;
    if (view_.N(column_)) {
        stopped_ = true;
        step.sum = sum_;
        step.noImage = true;
        return step;
    }
    // Y(j) * s * xUnit / UnitSpacingX, in this order; where the product overflows in single
    // though the column's area does not, it is worked out in double and rounded once.
    float area = view_.Y(column_) * static_cast<float>(s);
    area = area * view_.xUnit;
    area = area / view_.unitSpacingX;
    if (!std::isfinite(area)) {
        const double wide = static_cast<double>(view_.Y(column_)) * s * view_.xUnit /
                            static_cast<double>(view_.unitSpacingX);
        area = RoundedToSingle(wide).value_or(area);
    }
    // A column whose sum overflows is abandoned: F keeps its last value.
    if (const std::optional<float> next = Finite(backward_ ? sum_ - area : area + sum_))
        sum_ = *next;
    step.sum = sum_;
    return step;
}

}  // namespace curvarium
