#include "expr/evaluator.h"

#include "core/failure_trap.h"
#include "core/program.h"
#include "expr/instruction_list.h"

namespace curvarium {

void EvaluateExpression(Program& program, float x, float& result) {
    // The instruction list prepared by the compiler gives the token reduction's values bit for
    // bit; a fault abandons the evaluation with result untouched.
    if (!RunInstructions(program.expression.instructions, x, result)) FailureTrap(program);
}

}  // namespace curvarium
