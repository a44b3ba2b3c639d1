#pragma once
// The columns of the integral function F(x) = the integral of f from a to x, built over the
// plotted values as a rectangle sum: from the start column to the right end of the axis, then
// from the start column to the left end. F is 0 at the start column; to its right each column
// adds its own value times the column width, to its left each column subtracts it.

#include <optional>

#include "study/column_view.h"

namespace curvarium {

struct IntegralStep {
    int column = 0;      // the column reached
    int fromColumn = 0;  // the column walked just before it (where the piece of curve starts)
    float sum = 0;       // F at the column (unchanged when the column has no image)
    float previousSum = 0;
    bool noImage = false;  // the column has no image: F cannot go on
};

class IntegralWalk {
  public:
    // startColumn: a plotted column (20, 20 + s, ..., 620).
    IntegralWalk(const ColumnView& view, int startColumn);

    // The next column of the forward pass, then of the backward pass; nothing when both are
    // done. A start column without image is the first step, without image; after a step without
    // image there is nothing more to walk. A column whose sum would overflow the single range
    // keeps the sum of the column before it.
    std::optional<IntegralStep> Next();

  private:
    const ColumnView& view_;
    int start_;
    int column_;
    bool backward_ = false;
    bool stopped_ = false;
    bool startChecked_ = false;
    float sum_ = 0;
};

}  // namespace curvarium
