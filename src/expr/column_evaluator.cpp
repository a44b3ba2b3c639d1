#include "expr/column_evaluator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "expr/arithmetic.h"
#include "expr/instruction_list.h"
#include "expr/single_math.h"

namespace curvarium {

namespace {

// The x values go through the instruction list in blocks of this many lanes: each step runs over
// the whole block in one loop that the compiler turns into vector instructions. Every lane does
// the same float and double operations in the same order as RunInstructions does for its x, so
// the values are bit-identical. As there, a lane whose value is not finite has faulted: sums,
// differences, products and squares carry such a value on, every other step tests its operands.
constexpr int kLanes = 64;
using Lanes = std::array<float, kLanes>;
using Doubles = std::array<double, kLanes>;
using Words = std::array<std::uint64_t, kLanes>;

// The bits of the double +infinity: what a lane holds when it faults, or is left for the library
// code; converted to float it is the fault value.
constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000;

struct Block {
    Lanes x;
    Lanes acc;
    std::array<Lanes, InstructionList::kStackCapacity> stack;
};

template <typename Body>
inline void ForEachLane(Body body) {
    for (int i = 0; i < kLanes; ++i) body(static_cast<std::size_t>(i));
}

// !arith::IsFault, without a branch.
inline bool Finite(float v) {
    return std::fabs(v) <= std::numeric_limits<float>::max();
}

// c ? a : b, as bit masks: a conditional expression lets the compiler compute only the chosen
// side behind a branch (an operation that might raise a floating-point exception is not
// executed ahead of the test), which keeps the loop from being vectorised.
inline float Choose(bool c, float a, float b) {
    const std::uint32_t mask = std::uint32_t{0} - static_cast<std::uint32_t>(c);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & mask) |
                                (std::bit_cast<std::uint32_t>(b) & ~mask));
}

// Where the operand of a step that is not the accumulator comes from.
struct ConstOperand {
    float value;
    float operator()(std::size_t) const { return value; }
};
struct LaneOperand {
    const Lanes& lanes;
    float operator()(std::size_t i) const { return lanes[i]; }
};

// acc = op(left, right) in every lane, with the accumulator on the left or on the right.
template <typename Op, typename Other>
inline void WithRight(Lanes& acc, Other right, Op op) {
    ForEachLane([&](std::size_t i) { acc[i] = op(acc[i], right(i)); });
}
template <typename Op, typename Other>
inline void WithLeft(Lanes& acc, Other left, Op op) {
    ForEachLane([&](std::size_t i) { acc[i] = op(left(i), acc[i]); });
}

inline float Sum(float a, float b) {
    return arith::Add(a, b);
}
inline float Difference(float a, float b) {
    return arith::Subtract(a, b);
}
inline float Product(float a, float b) {
    return arith::Multiply(a, b);
}
// arith::Divide with the operand tests of the step; the quotient of the lanes that fault is
// computed and dropped (floating-point exceptions do not trap).
inline float Quotient(float a, float b) {
    const float q = a / b;
    return Choose(Finite(a) & Finite(b) & (b != 0), q, arith::kFault);
}
// The power goes through the library in most cases, lane by lane.
inline float PowerLane(float a, float b) {
    if (!(Finite(a) & Finite(b))) return arith::kFault;
    return arith::Power(a, b);
}

// The product of single_math::Power, a * a * ... * a (n factors, left to right) in double; a
// fixed n unrolls into one loop over the lanes.
template <int kFactors>
void RepeatedProduct(const Lanes& base, Doubles& p) {
    ForEachLane([&](std::size_t i) {
        const double a = static_cast<double>(base[i]);
        double product = a;
        for (int k = 1; k < kFactors; ++k) product *= a;
        p[i] = product;
    });
}

// acc ^ n for a whole n from 2 to 8: the repeated product of single_math::Power in every lane,
// and arith::Power itself for the lanes where that product cannot be used.
void SmallWholePower(Lanes& acc, float exponent) {
    const Lanes base = acc;
    Doubles p;
    switch (static_cast<int>(exponent)) {
        case 2:
            RepeatedProduct<2>(base, p);
            break;
        case 3:
            RepeatedProduct<3>(base, p);
            break;
        case 4:
            RepeatedProduct<4>(base, p);
            break;
        case 5:
            RepeatedProduct<5>(base, p);
            break;
        case 6:
            RepeatedProduct<6>(base, p);
            break;
        case 7:
            RepeatedProduct<7>(base, p);
            break;
        default:
            RepeatedProduct<8>(base, p);
            break;
    }
    // A faulted base gives a product that is not finite: never used.
    Words chosen;
    std::uint64_t anyOther = 0;
    ForEachLane([&](std::size_t i) {
        const bool done = (std::fabs(p[i]) <= std::numeric_limits<double>::max()) &
                          single_math::detail::RoundsSafely(p[i]) &
                          (std::fabs(p[i]) < arith::kSingleOverflow);
        const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(done);
        chosen[i] = (std::bit_cast<std::uint64_t>(p[i]) & mask) | (kInfinityBits & ~mask);
        anyOther |= ~mask;
    });
    ForEachLane(
        [&](std::size_t i) { acc[i] = static_cast<float>(std::bit_cast<double>(chosen[i])); });
    if (!anyOther) return;
    for (std::size_t i = 0; i < kLanes; ++i)
        if (chosen[i] == kInfinityBits && Finite(base[i])) acc[i] = arith::Power(base[i], exponent);
}

bool IsSmallWholeExponent(float b) {
    return b >= 2 && b <= 8 && b == std::trunc(b);
}

// Sine, cosine and tangent as single_math computes them, split into loops that each vectorise:
// the reduction, both polynomials, the choice by quadrant (on the bit patterns, as a conditional
// would keep the loop scalar), and the test whether the polynomial's value rounds safely. The
// few lanes where it does not, or whose argument is beyond the polynomials' range, go through
// arith::ApplyFunction as the one-x evaluation does.
template <TokenCode kCode>
void TrigonometricLanes(Lanes& acc) {
    constexpr bool kDegrees =
        kCode == TokenCode::kSinDeg || kCode == TokenCode::kCosDeg || kCode == TokenCode::kTanDeg;
    constexpr bool kCosine = kCode == TokenCode::kCosRad || kCode == TokenCode::kCosDeg;
    constexpr bool kTangent = kCode == TokenCode::kTanRad || kCode == TokenCode::kTanDeg;
    namespace sm = single_math::detail;
    Doubles argument, reduced;
    Words quadrant, sine, cosine, value, usable;  // usable: the value chosen for the lane
    ForEachLane([&](std::size_t i) {
        argument[i] = kDegrees ? arith::detail::ToRadians(acc[i]) : static_cast<double>(acc[i]);
    });
    ForEachLane([&](std::size_t i) {
        const sm::Reduced a = sm::Reduce(argument[i]);
        reduced[i] = a.r;
        // cos v = sin(v + pi/2)
        quadrant[i] = static_cast<std::uint64_t>(kCosine ? (a.quadrant + 1) & 3 : a.quadrant);
    });
    ForEachLane([&](std::size_t i) {
        sine[i] = std::bit_cast<std::uint64_t>(sm::SinPoly(reduced[i]));
        cosine[i] = std::bit_cast<std::uint64_t>(sm::CosPoly(reduced[i]));
    });
    if constexpr (kTangent) {
        Words odd, even;
        ForEachLane([&](std::size_t i) {
            const double s = std::bit_cast<double>(sine[i]), c = std::bit_cast<double>(cosine[i]);
            odd[i] = std::bit_cast<std::uint64_t>(-c / s);
            even[i] = std::bit_cast<std::uint64_t>(s / c);
        });
        ForEachLane([&](std::size_t i) {
            const std::uint64_t isOdd = std::uint64_t{0} - (quadrant[i] & 1);
            value[i] = (odd[i] & isOdd) | (even[i] & ~isOdd);
        });
    } else {
        ForEachLane([&](std::size_t i) {
            const std::uint64_t isOdd = std::uint64_t{0} - (quadrant[i] & 1);
            const std::uint64_t s = (cosine[i] & isOdd) | (sine[i] & ~isOdd);
            value[i] = s ^ ((quadrant[i] & 2) << 62);  // the negation: the sign bit flipped
        });
    }
    // A lane is done when the polynomial may be used and the value fits a single; the others
    // get infinity (the fault) for now, which the conversion to float keeps.
    std::uint64_t anyOther = 0;
    ForEachLane([&](std::size_t i) {
        const double t = std::bit_cast<double>(value[i]);
        const bool done = sm::Reducible(argument[i]) & sm::RoundsSafely(t) &
                          (std::fabs(t) < arith::kSingleOverflow);
        const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(done);
        usable[i] = (value[i] & mask) | (kInfinityBits & ~mask);
        anyOther |= ~mask;
    });
    const Lanes arguments = acc;
    ForEachLane(
        [&](std::size_t i) { acc[i] = static_cast<float>(std::bit_cast<double>(usable[i])); });
    if (!anyOther) return;
    // The arguments beyond the polynomials' range or whose value lies too close to a rounding
    // boundary: the library, through the one-x code. (A lane whose argument faulted was never
    // done: it keeps the fault.)
    for (std::size_t i = 0; i < kLanes; ++i)
        if (usable[i] == kInfinityBits && Finite(arguments[i]))
            acc[i] = arith::ApplyFunction(kCode, arguments[i]);
}

// Every other function, lane by lane.
template <TokenCode kCode>
void FunctionLanes(Lanes& acc) {
    ForEachLane([&](std::size_t i) {
        const float v = acc[i];
        acc[i] = Finite(v) ? arith::ApplyFunction(kCode, v) : arith::kFault;
    });
}

void ApplyFunctionToLanes(TokenCode code, Lanes& acc) {
    switch (code) {
        case TokenCode::kSinRad:
            return TrigonometricLanes<TokenCode::kSinRad>(acc);
        case TokenCode::kSinDeg:
            return TrigonometricLanes<TokenCode::kSinDeg>(acc);
        case TokenCode::kCosRad:
            return TrigonometricLanes<TokenCode::kCosRad>(acc);
        case TokenCode::kCosDeg:
            return TrigonometricLanes<TokenCode::kCosDeg>(acc);
        case TokenCode::kTanRad:
            return TrigonometricLanes<TokenCode::kTanRad>(acc);
        case TokenCode::kTanDeg:
            return TrigonometricLanes<TokenCode::kTanDeg>(acc);
        case TokenCode::kAsinRad:
            return FunctionLanes<TokenCode::kAsinRad>(acc);
        case TokenCode::kAsinDeg:
            return FunctionLanes<TokenCode::kAsinDeg>(acc);
        case TokenCode::kAcosRad:
            return FunctionLanes<TokenCode::kAcosRad>(acc);
        case TokenCode::kAcosDeg:
            return FunctionLanes<TokenCode::kAcosDeg>(acc);
        case TokenCode::kAtanRad:
            return FunctionLanes<TokenCode::kAtanRad>(acc);
        case TokenCode::kAtanDeg:
            return FunctionLanes<TokenCode::kAtanDeg>(acc);
        case TokenCode::kAbs:
            return FunctionLanes<TokenCode::kAbs>(acc);
        case TokenCode::kLog10:
            return FunctionLanes<TokenCode::kLog10>(acc);
        case TokenCode::kExp10:
            return FunctionLanes<TokenCode::kExp10>(acc);
        case TokenCode::kExpE:
            return FunctionLanes<TokenCode::kExpE>(acc);
        case TokenCode::kLn:
            return FunctionLanes<TokenCode::kLn>(acc);
        default:
            return;  // not a function: the value passes unchanged, as in ApplyFunction
    }
}

// Runs the instruction list over one block, leaving the values in block.acc.
void RunBlock(const InstructionList& instructions, Block& block) {
    Lanes& acc = block.acc;
    const LaneOperand x{block.x};
    std::size_t top = 0;
    auto pop = [&]() { return LaneOperand{block.stack[--top]}; };
    for (const Instruction* ip = instructions.steps.data();; ++ip) {
        const ConstOperand c{ip->value};
        if (ip->pushesXFirst) {
            block.stack[top++] = acc;
            acc = block.x;
        }
        switch (ip->step) {
            case Step::kLoadConst:
                acc.fill(ip->value);
                break;
            case Step::kLoadX:
                acc = block.x;
                break;
            case Step::kPush:
                block.stack[top++] = acc;
                break;
            case Step::kPushX:
                block.stack[top++] = acc;
                acc = block.x;
                break;
            case Step::kPushConst:
                block.stack[top++] = acc;
                acc.fill(ip->value);
                break;
            case Step::kAddConst:
                WithRight(acc, c, Sum);
                break;
            case Step::kAddX:
                WithRight(acc, x, Sum);
                break;
            case Step::kAddPop:
                WithLeft(acc, pop(), Sum);
                break;
            case Step::kSubConst:
                WithRight(acc, c, Difference);
                break;
            case Step::kSubX:
                WithRight(acc, x, Difference);
                break;
            case Step::kSubFromConst:
                WithLeft(acc, c, Difference);
                break;
            case Step::kSubFromX:
                WithLeft(acc, x, Difference);
                break;
            case Step::kSubPop:
                WithLeft(acc, pop(), Difference);
                break;
            case Step::kMulConst:
                WithRight(acc, c, Product);
                break;
            case Step::kMulX:
                WithRight(acc, x, Product);
                break;
            case Step::kMulPop:
                WithLeft(acc, pop(), Product);
                break;
            case Step::kDivConst:
                WithRight(acc, c, Quotient);
                break;
            case Step::kDivX:
                WithRight(acc, x, Quotient);
                break;
            case Step::kDivIntoConst:
                WithLeft(acc, c, Quotient);
                break;
            case Step::kDivIntoX:
                WithLeft(acc, x, Quotient);
                break;
            case Step::kDivPop:
                WithLeft(acc, pop(), Quotient);
                break;
            case Step::kSquare:
                ForEachLane([&](std::size_t i) { acc[i] = arith::Square(acc[i]); });
                break;
            case Step::kPowConst:
                if (IsSmallWholeExponent(ip->value))
                    SmallWholePower(acc, ip->value);
                else
                    WithRight(acc, c, PowerLane);
                break;
            case Step::kPowX:
                WithRight(acc, x, PowerLane);
                break;
            case Step::kPowOfConst:
                WithLeft(acc, c, PowerLane);
                break;
            case Step::kPowOfX:
                WithLeft(acc, x, PowerLane);
                break;
            case Step::kPowPop:
                WithLeft(acc, pop(), PowerLane);
                break;
            case Step::kFunction:
                ApplyFunctionToLanes(ip->function, acc);
                break;
            case Step::kEnd:
                return;
        }
    }
}

}  // namespace

void EvaluateColumns(const CompiledExpression& expression, std::span<const float> xs,
                     std::span<float> values, std::span<bool> defined) {
    const InstructionList& instructions = expression.instructions;
    const std::size_t n = xs.size();
    if (instructions.alwaysFaults || instructions.count < 2) {
        std::fill_n(defined.begin(), n, false);
        return;
    }
    const Instruction& first = instructions.steps[0];
    if (instructions.steps[1].step == Step::kEnd) {
        // One constant or x alone: its value, with no test (as RunInstructions does).
        for (std::size_t i = 0; i < n; ++i) {
            values[i] = first.step == Step::kLoadX ? xs[i] : first.value;
            defined[i] = true;
        }
        return;
    }
    Block block;
    for (std::size_t start = 0; start < n; start += kLanes) {
        const std::size_t count = std::min<std::size_t>(kLanes, n - start);
        if (count == kLanes) {
            std::copy_n(xs.begin() + static_cast<std::ptrdiff_t>(start), kLanes, block.x.begin());
        } else {
            // A short last block repeats its last x in the lanes past the end.
            ForEachLane([&](std::size_t i) { block.x[i] = xs[start + std::min(i, count - 1)]; });
        }
        RunBlock(instructions, block);
        float* out = values.data() + start;
        bool* flags = defined.data() + start;
        if (count == kLanes) {
            // Every lane written, the old value where there is none: no branch in the loop.
            ForEachLane([&](std::size_t i) {
                const bool ok = Finite(block.acc[i]);
                flags[i] = ok;
                out[i] = Choose(ok, block.acc[i], out[i]);
            });
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                const bool ok = Finite(block.acc[i]);
                flags[i] = ok;
                if (ok) out[i] = block.acc[i];
            }
        }
    }
}

}  // namespace curvarium
