#pragma once
// The fast form of a compiled expression: an instruction list prepared once at compile time and
// run at every evaluation. It performs the same operations as the token reduction (powers, then
// products and quotients, then sums, left to right inside each group; functions after their
// group) on the same operands, so the values are bit-identical and it faults exactly when the
// reduction does. Constant parts are computed once when the list is prepared; a constant part
// that faults makes the expression defined nowhere.

#include <cstddef>

#include "core/compiled_expression.h"

namespace curvarium {

// Builds expression.instructions from its checked token list. False when the list is not well
// formed (the compiler's checks never let such a list through).
bool PrepareInstructions(CompiledExpression& expression);

// Handler numbers: the steps in their order, then one handler per function code, then the steps
// from kAddConst to kPowPop merged with a push of x before them.
inline constexpr std::size_t kFunctionHandlers = static_cast<std::size_t>(Step::kEnd) + 1;
inline constexpr std::size_t kFusedHandlers = kFunctionHandlers +
                                              static_cast<std::size_t>(TokenCode::kLn) -
                                              static_cast<std::size_t>(TokenCode::kSinRad) + 1;

// Runs the steps from `next` on, with acc holding the value of the steps before it.
bool RunSteps(const Instruction* next, float acc, float x, float& result);

// The value at x; false on an arithmetic fault (result is then left unchanged). The first step
// (always a load) and an expression that is one constant or x are handled here, inline.
inline bool RunInstructions(const InstructionList& program, float x, float& result) {
    if (program.alwaysFaults || program.count < 2) return false;
    const Instruction* first = program.steps.data();
    const float acc = first->step == Step::kLoadX ? x : first->value;
    if (first[1].step == Step::kEnd) {
        result = acc;
        return true;
    }
    return RunSteps(first + 1, acc, x, result);
}

}  // namespace curvarium
