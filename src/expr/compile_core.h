#pragma once
// The compiler's pure core, usable without a Program (benchmarks, fuzzing, tests).

#include <string_view>

#include "core/compiled_expression.h"

namespace curvarium {

// Compiles text (code page 437 bytes, any length and content) into expression and returns the
// result code: status::kOk or one of the syntax codes. A number literal beyond the single range
// returns status::kNotDefined; the Program-level CompileExpression routes that case through the
// failure trap. After any result other than kOk the expression must not be evaluated.
float CompileText(CompiledExpression& expression, std::string_view text);

}  // namespace curvarium
