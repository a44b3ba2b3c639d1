#pragma once
// The expression compiler: a function or calculator text into the current compiled expression.

#include <string>

namespace curvarium {

struct Program;

// Compiles text (code page 437) into program.expression and writes the result code into
// program.evalStatus.
void CompileExpression(Program& program, std::string text);

}  // namespace curvarium
