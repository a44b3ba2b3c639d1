#include "expr/evaluator.h"

#include "app/program.h"

namespace curvarium {

// Placeholder until the evaluator lands.
void EvaluateExpression(Program& program, float /*x*/, float& /*result*/) {
    program.evalStatus = status::kNotDefined;
}

}  // namespace curvarium
