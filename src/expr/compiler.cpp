#include "expr/compiler.h"

#include "core/failure_trap.h"
#include "core/program.h"
#include "expr/compile_core.h"

namespace curvarium {

void CompileExpression(Program& program, std::string text) {
    const float result = CompileText(program.expression, text);
    if (result == status::kNotDefined) {
        // A literal beyond the single range is an arithmetic fault met after the character
        // checks passed (which set the status to Ok); the failure trap decides what it becomes.
        program.evalStatus = status::kOk;
        FailureTrap(program);
        return;
    }
    program.evalStatus = result;
}

}  // namespace curvarium
