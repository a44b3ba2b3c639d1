#pragma once
// The expression evaluator: the current compiled expression at one x.

namespace curvarium {

struct Program;

// Evaluates program.expression at x. The caller sets program.evalStatus to Evaluating first; a
// fault sends the evaluation to the failure trap (status NotDefined) and leaves result unchanged.
void EvaluateExpression(Program& program, float x, float& result);

}  // namespace curvarium
