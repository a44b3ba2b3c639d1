#pragma once
// The current compiled expression at many x at once: the plot engine evaluates all the columns of
// a function in one call instead of one evaluation per column.

#include <span>

#include "core/compiled_expression.h"

namespace curvarium {

// Evaluates the expression at every xs[i]. defined[i] is true exactly when EvaluateExpression at
// xs[i] would leave the status Evaluating, and values[i] then holds bit for bit the value it
// gives; where defined[i] is false values[i] is left as it was. The status cell is not touched:
// the caller sends each undefined column to the failure trap when it comes to it. values and
// defined hold at least xs.size() entries.
void EvaluateColumns(const CompiledExpression& expression, std::span<const float> xs,
                     std::span<float> values, std::span<bool> defined);

}  // namespace curvarium
