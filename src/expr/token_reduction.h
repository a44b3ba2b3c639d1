#pragma once
// The evaluation of a compiled expression by reducing a working copy of its token list in place:
// the deepest groups first, level by level; inside a group powers, then products and quotients,
// then sums, each left to right; then the function standing before the group. This is the
// definition of an expression's value; the instruction list is checked against it.

#include "core/compiled_expression.h"

namespace curvarium {

// The value at x; false on an arithmetic fault (result is then left unchanged).
bool ReduceTokens(const CompiledExpression& expression, float x, float& result);

}  // namespace curvarium
