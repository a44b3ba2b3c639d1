#include "study/integral_walk.h"

namespace curvarium {

IntegralWalk::IntegralWalk(const ColumnView& view, int startColumn)
    : view_(view), start_(startColumn), column_(startColumn) {}

std::optional<IntegralStep> IntegralWalk::Next() {
    if (stopped_) return std::nullopt;
    const int s = view_.step;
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
    // Y(j) * s * xUnit / UnitSpacingX, in this order.
    float area = view_.Y(column_) * static_cast<float>(s);
    area = area * view_.xUnit;
    area = area / view_.unitSpacingX;
    sum_ = backward_ ? sum_ - area : area + sum_;
    step.sum = sum_;
    return step;
}

}  // namespace curvarium
