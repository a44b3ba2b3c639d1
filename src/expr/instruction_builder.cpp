#include "expr/instruction_list.h"

#include <array>

#include "expr/arithmetic.h"

namespace curvarium {

namespace {

bool IsFunction(TokenCode code) {
    return code >= TokenCode::kSinRad;
}

// The expression as a tree: the order of reduction made explicit. Every node is at most one
// token, so the tree never has more nodes than the token list.
struct Node {
    enum class Kind : std::uint8_t { Constant, X, Binary, Function } kind = Kind::Constant;
    TokenCode op = TokenCode::kNumber;  // operator or function code
    float value = 0;                    // for a constant
    std::int16_t left = -1;             // operand (or argument) nodes
    std::int16_t right = -1;
};

float Combine(TokenCode op, float a, float b) {
    switch (op) {
        case TokenCode::kPower:
            return arith::Power(a, b);
        case TokenCode::kTimes:
            return arith::Multiply(a, b);
        case TokenCode::kDivide:
            return arith::Divide(a, b);
        case TokenCode::kPlus:
            return arith::Add(a, b);
        default:
            return arith::Subtract(a, b);
    }
}

class Builder {
  public:
    explicit Builder(CompiledExpression& e) : e_(e), instructions_(e.instructions) {}

    bool Build() {
        instructions_.count = 0;
        instructions_.alwaysFaults = false;
        int k = 1;
        std::int16_t root = -1;
        if (Code(k) != TokenCode::kOpen || !ParseGroup(k, root)) return false;
        if (k != e_.tokenCount + 1) return false;
        int depth = 0;
        return Emit(root, depth) && Put(Step::kEnd);
    }

  private:
    TokenCode Code(int k) const {
        return (k >= 1 && k <= e_.tokenCount) ? e_.tokens[static_cast<std::size_t>(k)].code
                                              : TokenCode::kNumber;
    }

    bool NewNode(Node node, std::int16_t& index) {
        if (nodeCount_ >= static_cast<int>(nodes_.size())) return false;
        nodes_[static_cast<std::size_t>(nodeCount_)] = node;
        index = static_cast<std::int16_t>(nodeCount_++);
        return true;
    }
    Node& At(std::int16_t index) { return nodes_[static_cast<std::size_t>(index)]; }

    // A binary node, computed at once when both operands are constants. A constant operation
    // that faults would fault at every x.
    bool MakeBinary(TokenCode op, std::int16_t left, std::int16_t right, std::int16_t& out) {
        if (At(left).kind == Node::Kind::Constant && At(right).kind == Node::Kind::Constant) {
            const float value = Combine(op, At(left).value, At(right).value);
            if (arith::IsFault(value)) instructions_.alwaysFaults = true;
            At(left).value = value;
            out = left;
            return true;
        }
        return NewNode(Node{Node::Kind::Binary, op, 0, left, right}, out);
    }

    // Parses the group whose "(" stands at k and folds it in the reduction order: powers, then
    // products and quotients, then sums, each left to right. k ends after the group's ")".
    bool ParseGroup(int& k, std::int16_t& out) {
        if (++depth_ > CompiledExpression::kCapacity) return false;
        ++k;  // the "("
        std::array<std::int16_t, CompiledExpression::kCapacity + 1> operands{};
        std::array<TokenCode, CompiledExpression::kCapacity + 1> ops{};
        int count = 0;
        for (;;) {
            if (count >= static_cast<int>(operands.size())) return false;
            if (!ParseOperand(k, operands[static_cast<std::size_t>(count)])) return false;
            ++count;
            const TokenCode c = Code(k);
            if (c == TokenCode::kClose) {
                ++k;
                break;
            }
            if (c != TokenCode::kPlus && c != TokenCode::kMinus && c != TokenCode::kTimes &&
                c != TokenCode::kDivide && c != TokenCode::kPower)
                return false;
            ops[static_cast<std::size_t>(count)] = c;  // the operator before operand `count`
            ++k;
        }
        // Each pass merges, left to right, the operands joined by its operators.
        auto pass = [&](TokenCode a, TokenCode b) -> bool {
            int kept = 0;
            for (int i = 0; i < count; ++i) {
                const auto ui = static_cast<std::size_t>(i);
                if (i > 0 && (ops[ui] == a || ops[ui] == b)) {
                    const auto last = static_cast<std::size_t>(kept - 1);
                    if (!MakeBinary(ops[ui], operands[last], operands[ui], operands[last]))
                        return false;
                } else {
                    operands[static_cast<std::size_t>(kept)] = operands[ui];
                    ops[static_cast<std::size_t>(kept)] = ops[ui];
                    ++kept;
                }
            }
            count = kept;
            return true;
        };
        if (!pass(TokenCode::kPower, TokenCode::kPower)) return false;
        if (!pass(TokenCode::kTimes, TokenCode::kDivide)) return false;
        if (!pass(TokenCode::kPlus, TokenCode::kMinus)) return false;
        if (count != 1) return false;
        out = operands[0];
        --depth_;
        return true;
    }

    bool ParseOperand(int& k, std::int16_t& out) {
        const TokenCode c = Code(k);
        if (k > e_.tokenCount) return false;
        if (c == TokenCode::kNumber) {
            const float value = e_.tokens[static_cast<std::size_t>(k)].value;
            ++k;
            return NewNode(Node{Node::Kind::Constant, c, value, -1, -1}, out);
        }
        if (c == TokenCode::kX) {
            ++k;
            return NewNode(Node{Node::Kind::X, c, 0, -1, -1}, out);
        }
        if (c == TokenCode::kOpen) return ParseGroup(k, out);
        if (!IsFunction(c)) return false;
        ++k;
        if (Code(k) != TokenCode::kOpen) return false;
        std::int16_t argument = -1;
        if (!ParseGroup(k, argument)) return false;
        if (At(argument).kind == Node::Kind::Constant) {
            const float value = arith::ApplyFunction(c, At(argument).value);
            if (arith::IsFault(value)) instructions_.alwaysFaults = true;
            At(argument).value = value;
            out = argument;
            return true;
        }
        return NewNode(Node{Node::Kind::Function, c, 0, argument, -1}, out);
    }

    bool Put(Step step, float value = 0, TokenCode function = TokenCode::kNumber) {
        if (instructions_.count >= InstructionList::kCapacity) return false;
        if (instructions_.count > 0) {
            Instruction& last =
                instructions_.steps[static_cast<std::size_t>(instructions_.count - 1)];
            // A load right after a push is merged into it, and a push of x into the operation
            // on x that follows it: fewer steps to dispatch.
            if (last.step == Step::kPush && (step == Step::kLoadX || step == Step::kLoadConst)) {
                last = MakeInstruction(step == Step::kLoadX ? Step::kPushX : Step::kPushConst,
                                       value, function);
                return true;
            }
            if (last.step == Step::kPushX && TakesNoStack(step)) {
                last = MakeInstruction(step, value, function);
                last.pushesXFirst = true;
                last.handler =
                    static_cast<std::uint8_t>(kFusedHandlers + static_cast<std::size_t>(step) -
                                              static_cast<std::size_t>(Step::kAddConst));
                return true;
            }
        }
        instructions_.steps[static_cast<std::size_t>(instructions_.count++)] =
            MakeInstruction(step, value, function);
        return true;
    }

    // The operations on the accumulator and a constant or x.
    static bool TakesNoStack(Step step) {
        return step >= Step::kAddConst && step <= Step::kPowPop && step != Step::kAddPop &&
               step != Step::kSubPop && step != Step::kMulPop && step != Step::kDivPop &&
               step != Step::kPowPop;
    }

    static Instruction MakeInstruction(Step step, float value, TokenCode function) {
        auto handler = static_cast<std::uint8_t>(step);
        if (step == Step::kFunction)
            handler = static_cast<std::uint8_t>(
                kFunctionHandlers + static_cast<std::size_t>(static_cast<int>(function) -
                                                             static_cast<int>(TokenCode::kSinRad)));
        return Instruction{step, function, handler, false, value};
    }

    static bool IsLeaf(const Node& n) {
        return n.kind == Node::Kind::Constant || n.kind == Node::Kind::X;
    }

    // The operation with its right operand given directly (a constant or x).
    bool PutWithRight(TokenCode op, const Node& right) {
        const bool x = right.kind == Node::Kind::X;
        switch (op) {
            case TokenCode::kPlus:
                return Put(x ? Step::kAddX : Step::kAddConst, right.value);
            case TokenCode::kMinus:
                return Put(x ? Step::kSubX : Step::kSubConst, right.value);
            case TokenCode::kTimes:
                return Put(x ? Step::kMulX : Step::kMulConst, right.value);
            case TokenCode::kDivide:
                return Put(x ? Step::kDivX : Step::kDivConst, right.value);
            default:
                if (!x && right.value == 2) return Put(Step::kSquare);
                return Put(x ? Step::kPowX : Step::kPowConst, right.value);
        }
    }

    // The operation with its left operand given directly. Sums and products of two singles do
    // not depend on the order of their operands, so only the other three need their own steps.
    bool PutWithLeft(TokenCode op, const Node& left) {
        const bool x = left.kind == Node::Kind::X;
        switch (op) {
            case TokenCode::kPlus:
                return Put(x ? Step::kAddX : Step::kAddConst, left.value);
            case TokenCode::kMinus:
                return Put(x ? Step::kSubFromX : Step::kSubFromConst, left.value);
            case TokenCode::kTimes:
                return Put(x ? Step::kMulX : Step::kMulConst, left.value);
            case TokenCode::kDivide:
                return Put(x ? Step::kDivIntoX : Step::kDivIntoConst, left.value);
            default:
                return Put(x ? Step::kPowOfX : Step::kPowOfConst, left.value);
        }
    }

    bool PutWithStack(TokenCode op) {
        switch (op) {
            case TokenCode::kPlus:
                return Put(Step::kAddPop);
            case TokenCode::kMinus:
                return Put(Step::kSubPop);
            case TokenCode::kTimes:
                return Put(Step::kMulPop);
            case TokenCode::kDivide:
                return Put(Step::kDivPop);
            default:
                return Put(Step::kPowPop);
        }
    }

    // Code that leaves the node's value in the accumulator; depth counts the stacked values.
    bool Emit(std::int16_t index, int& depth) {
        const Node node = At(index);
        switch (node.kind) {
            case Node::Kind::Constant:
                return Put(Step::kLoadConst, node.value);
            case Node::Kind::X:
                return Put(Step::kLoadX);
            case Node::Kind::Function:
                return Emit(node.left, depth) && Put(Step::kFunction, 0, node.op);
            case Node::Kind::Binary:
                break;
        }
        const Node& left = At(node.left);
        const Node& right = At(node.right);
        // A constant with x: load x and take the constant into the step (the operation and its
        // operands stay the same), so that after a push the load of x merges with the step.
        const bool constantWithX = left.kind == Node::Kind::Constant && right.kind == Node::Kind::X;
        if (IsLeaf(right) && !constantWithX)
            return Emit(node.left, depth) && PutWithRight(node.op, right);
        if (IsLeaf(left)) return Emit(node.right, depth) && PutWithLeft(node.op, left);
        if (!Emit(node.left, depth) || !Put(Step::kPush)) return false;
        if (++depth > InstructionList::kStackCapacity) return false;
        if (!Emit(node.right, depth)) return false;
        --depth;
        return PutWithStack(node.op);
    }

    CompiledExpression& e_;
    InstructionList& instructions_;
    std::array<Node, CompiledExpression::kCapacity + 1> nodes_{};
    int nodeCount_ = 0;
    int depth_ = 0;
};

}  // namespace

bool PrepareInstructions(CompiledExpression& expression) {
    Builder builder(expression);
    if (builder.Build()) return true;
    expression.instructions.count = 0;
    return false;
}

}  // namespace curvarium
