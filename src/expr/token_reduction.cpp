#include "expr/token_reduction.h"

#include <algorithm>

#include "expr/arithmetic.h"

namespace curvarium {

namespace {

bool IsFunction(TokenCode code) {
    return code >= TokenCode::kSinRad;
}

// The working list: codes and values side by side, indices 1..end in use, index 0 and every
// entry past the end empty (a number of value 0). Two spare entries keep every look one past the
// end inside the arrays.
class WorkingList {
  public:
    static constexpr int kSize = CompiledExpression::kCapacity + 3;

    WorkingList(const CompiledExpression& e, float x) {
        end_ = std::clamp<int>(e.tokenCount, 0, CompiledExpression::kCapacity);
        for (int k = 1; k <= end_; ++k) {
            const Token& t = e.tokens[static_cast<std::size_t>(k)];
            if (t.code == TokenCode::kX) {
                codes_[Index(k)] = TokenCode::kNumber;
                values_[Index(k)] = x;
            } else {
                codes_[Index(k)] = t.code;
                values_[Index(k)] = t.value;
            }
        }
    }

    int end() const { return end_; }
    TokenCode& code(int k) { return codes_[Index(k)]; }
    float& value(int k) { return values_[Index(k)]; }

    // Removes count entries from index at on; the later entries move down.
    void Remove(int at, int count) {
        for (int k = at; k + count <= end_; ++k) {
            codes_[Index(k)] = codes_[Index(k + count)];
            values_[Index(k)] = values_[Index(k + count)];
        }
        for (int k = std::max(at, end_ - count + 1); k <= end_; ++k) {
            codes_[Index(k)] = TokenCode::kNumber;
            values_[Index(k)] = 0;
        }
        end_ = std::max(at - 1, end_ - count);
    }

  private:
    static std::size_t Index(int k) {
        return static_cast<std::size_t>(std::clamp(k, 0, kSize - 1));
    }

    int end_ = 0;
    std::array<TokenCode, kSize> codes_{};
    std::array<float, kSize> values_{};
};

using Operation = float (*)(TokenCode op, float a, float b);

float PowerStep(TokenCode, float a, float b) {
    return arith::Power(a, b);
}
float ProductStep(TokenCode op, float a, float b) {
    return op == TokenCode::kTimes ? arith::Multiply(a, b) : arith::Divide(a, b);
}
float SumStep(TokenCode op, float a, float b) {
    return op == TokenCode::kPlus ? arith::Add(a, b) : arith::Subtract(a, b);
}

// One walk over the group between u and v: every operator of the two given codes combines its
// neighbours into the left one, left to right.
bool Walk(WorkingList& list, int u, int& v, TokenCode first, TokenCode second, Operation op) {
    for (int w = u + 1; w < v;) {
        const TokenCode c = list.code(w);
        if (c != first && c != second) {
            ++w;
            continue;
        }
        const float out = op(c, list.value(w - 1), list.value(w + 1));
        if (arith::IsFault(out)) return false;
        list.value(w - 1) = out;
        list.Remove(w, 2);
        v -= 2;
    }
    return true;
}

// Reduces the group whose "(" stands at u; next receives the index after the group's result.
bool ReduceGroup(WorkingList& list, int u, int& next) {
    int v = u + 1;
    while (v <= list.end() && list.code(v) != TokenCode::kClose) ++v;
    if (!Walk(list, u, v, TokenCode::kPower, TokenCode::kPower, PowerStep)) return false;
    if (!Walk(list, u, v, TokenCode::kTimes, TokenCode::kDivide, ProductStep)) return false;
    if (!Walk(list, u, v, TokenCode::kPlus, TokenCode::kMinus, SumStep)) return false;
    // "(", number, ")" becomes the number.
    list.code(u) = TokenCode::kNumber;
    list.value(u) = list.value(u + 1);
    list.Remove(u + 1, 2);
    if (u > 1 && IsFunction(list.code(u - 1))) {
        const float out = arith::ApplyFunction(list.code(u - 1), list.value(u));
        if (arith::IsFault(out)) return false;
        list.code(u - 1) = TokenCode::kNumber;
        list.value(u - 1) = out;
        list.Remove(u, 1);
        next = u;
    } else {
        next = u + 1;
    }
    return true;
}

}  // namespace

bool ReduceTokens(const CompiledExpression& expression, float x, float& result) {
    WorkingList list(expression, x);
    for (int level = expression.maxDepth; level >= 1; --level) {
        int depth = 0;
        for (int k = 1; k <= list.end();) {
            const TokenCode c = list.code(k);
            if (c == TokenCode::kOpen) {
                ++depth;
                if (depth == level) {
                    int next = k + 1;
                    if (!ReduceGroup(list, k, next)) return false;
                    --depth;
                    k = next;
                    continue;
                }
            } else if (c == TokenCode::kClose) {
                --depth;
            }
            ++k;
        }
    }
    result = list.value(1);
    return true;
}

}  // namespace curvarium
