#include "expr/instruction_list.h"

#include <array>
#include <iterator>

#include "expr/arithmetic.h"

namespace curvarium {

namespace {

// The steps run as threaded code: each handler does its operation and hands over to the next
// step's handler with a tail call, so that every handler ends in its own indirect jump (which the
// processor predicts far better than one shared dispatch).
struct Machine {
    float x;
    float* stack;
    float* result;
};

using Handler = bool (*)(const Instruction* ip, float acc, int top, const Machine& m);
bool Next(const Instruction* ip, float acc, int top, const Machine& m);

// A fault shows as a value that is not finite. Sums, differences and products carry such a value
// on (infinity stays infinite or becomes NaN, never finite again), so their steps leave the test
// to the next step that could turn it back into a finite number: a quotient, a power, a function
// or the end. Those test their operands before they compute.
template <float (*Operation)(float, float), int kOperand, bool kCarriesFaults>
bool Binary(const Instruction* ip, float acc, int top, const Machine& m) {
    // kOperand: 0 the step's constant on the right, 1 x on the right, 2 the constant on the
    // left, 3 x on the left, 4 the stacked value on the left.
    float left, right;
    if constexpr (kOperand == 0) left = acc, right = ip->value;
    if constexpr (kOperand == 1) left = acc, right = m.x;
    if constexpr (kOperand == 2) left = ip->value, right = acc;
    if constexpr (kOperand == 3) left = m.x, right = acc;
    if constexpr (kOperand == 4) left = m.stack[--top], right = acc;
    if constexpr (kCarriesFaults) {
        return Next(ip + 1, Operation(left, right), top, m);
    } else {
        if (arith::IsFault(left) || arith::IsFault(right)) return false;
        const float r = Operation(left, right);
        if (arith::IsFault(r)) return false;
        return Next(ip + 1, r, top, m);
    }
}

template <float (*Operation)(float, float), int kOperand>
constexpr auto Carrying = Binary<Operation, kOperand, true>;
template <float (*Operation)(float, float), int kOperand>
constexpr auto Testing = Binary<Operation, kOperand, false>;

bool LoadConst(const Instruction* ip, float, int top, const Machine& m) {
    return Next(ip + 1, ip->value, top, m);
}
bool LoadX(const Instruction* ip, float, int top, const Machine& m) {
    return Next(ip + 1, m.x, top, m);
}
bool Push(const Instruction* ip, float acc, int top, const Machine& m) {
    m.stack[top] = acc;
    return Next(ip + 1, acc, top + 1, m);
}
bool PushX(const Instruction* ip, float acc, int top, const Machine& m) {
    m.stack[top] = acc;
    return Next(ip + 1, m.x, top + 1, m);
}
bool PushConst(const Instruction* ip, float acc, int top, const Machine& m) {
    m.stack[top] = acc;
    return Next(ip + 1, ip->value, top + 1, m);
}
bool SquareStep(const Instruction* ip, float acc, int top, const Machine& m) {
    return Next(ip + 1, arith::Square(acc), top, m);
}
// A push of the accumulator and a load of x, merged with the step after them.
template <Handler kThen>
bool PushXThen(const Instruction* ip, float acc, int top, const Machine& m) {
    m.stack[top] = acc;
    return kThen(ip, m.x, top + 1, m);
}
template <TokenCode kCode>
bool FunctionStep(const Instruction* ip, float acc, int top, const Machine& m) {
    if (arith::IsFault(acc)) return false;
    const float r = arith::ApplyFunction(kCode, acc);
    if (arith::IsFault(r)) return false;
    return Next(ip + 1, r, top, m);
}
bool End(const Instruction*, float acc, int, const Machine& m) {
    if (arith::IsFault(acc)) return false;
    *m.result = acc;
    return true;
}

// In the order of Step.
constexpr Handler kHandlers[] = {
    LoadConst,
    LoadX,
    Push,
    PushX,
    PushConst,
    Carrying<arith::Add, 0>,
    Carrying<arith::Add, 1>,
    Carrying<arith::Add, 4>,
    Carrying<arith::Subtract, 0>,
    Carrying<arith::Subtract, 1>,
    Carrying<arith::Subtract, 2>,
    Carrying<arith::Subtract, 3>,
    Carrying<arith::Subtract, 4>,
    Carrying<arith::Multiply, 0>,
    Carrying<arith::Multiply, 1>,
    Carrying<arith::Multiply, 4>,
    Testing<arith::Divide, 0>,
    Testing<arith::Divide, 1>,
    Testing<arith::Divide, 2>,
    Testing<arith::Divide, 3>,
    Testing<arith::Divide, 4>,
    SquareStep,
    Testing<arith::Power, 0>,
    Testing<arith::Power, 1>,
    Testing<arith::Power, 2>,
    Testing<arith::Power, 3>,
    Testing<arith::Power, 4>,
    FunctionStep<TokenCode::kSinRad>,  // kFunction: never used as such, one handler per code
    End,
    FunctionStep<TokenCode::kSinRad>,
    FunctionStep<TokenCode::kSinDeg>,
    FunctionStep<TokenCode::kAsinRad>,
    FunctionStep<TokenCode::kAsinDeg>,
    FunctionStep<TokenCode::kCosRad>,
    FunctionStep<TokenCode::kCosDeg>,
    FunctionStep<TokenCode::kAcosRad>,
    FunctionStep<TokenCode::kAcosDeg>,
    FunctionStep<TokenCode::kTanRad>,
    FunctionStep<TokenCode::kTanDeg>,
    FunctionStep<TokenCode::kAtanRad>,
    FunctionStep<TokenCode::kAtanDeg>,
    FunctionStep<TokenCode::kAbs>,
    FunctionStep<TokenCode::kLog10>,
    FunctionStep<TokenCode::kExp10>,
    FunctionStep<TokenCode::kExpE>,
    FunctionStep<TokenCode::kLn>,
    // Pushes of x merged with the step after them, in the order of the steps from kAddConst to
    // kPowPop (the steps that take the stack are never merged; their places hold the plain step).
    PushXThen<Carrying<arith::Add, 0>>,
    PushXThen<Carrying<arith::Add, 1>>,
    Carrying<arith::Add, 4>,
    PushXThen<Carrying<arith::Subtract, 0>>,
    PushXThen<Carrying<arith::Subtract, 1>>,
    PushXThen<Carrying<arith::Subtract, 2>>,
    PushXThen<Carrying<arith::Subtract, 3>>,
    Carrying<arith::Subtract, 4>,
    PushXThen<Carrying<arith::Multiply, 0>>,
    PushXThen<Carrying<arith::Multiply, 1>>,
    Carrying<arith::Multiply, 4>,
    PushXThen<Testing<arith::Divide, 0>>,
    PushXThen<Testing<arith::Divide, 1>>,
    PushXThen<Testing<arith::Divide, 2>>,
    PushXThen<Testing<arith::Divide, 3>>,
    Testing<arith::Divide, 4>,
    PushXThen<SquareStep>,
    PushXThen<Testing<arith::Power, 0>>,
    PushXThen<Testing<arith::Power, 1>>,
    PushXThen<Testing<arith::Power, 2>>,
    PushXThen<Testing<arith::Power, 3>>,
    Testing<arith::Power, 4>,
};
static_assert(std::size(kHandlers) == kFusedHandlers + static_cast<std::size_t>(Step::kPowPop) -
                                          static_cast<std::size_t>(Step::kAddConst) + 1);

bool Next(const Instruction* ip, float acc, int top, const Machine& m) {
    return kHandlers[ip->handler](ip, acc, top, m);
}

}  // namespace

bool RunSteps(const Instruction* next, float acc, float x, float& result) {
    std::array<float, InstructionList::kStackCapacity> stack;
    const Machine machine{x, stack.data(), &result};
    return Next(next, acc, 0, machine);
}

}  // namespace curvarium
