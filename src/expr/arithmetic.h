#pragma once
// The arithmetic of the expression language on 32-bit floats, with every fault found by an
// explicit test: each operation returns its single result, or a value that is not finite on a
// fault (division by zero, overflow of the single range when the result is stored, square root or
// logarithm out of range, a negative base with a non-integer exponent, zero to a negative
// exponent); IsFault tells the two apart.
// Underflow and inexact results are values. Both the token reduction and the instruction list
// evaluate through these functions, so they round identically.

#include <cmath>
#include <limits>

#include "expr/compiled_expression.h"

namespace curvarium::arith {

// The degree conversion uses 3.141593 as a single (3.14159298), not the exact value of pi.
inline constexpr float kDegreePi = 3.141593f;
inline constexpr float kQuarterTurn = 1.570796f;
inline constexpr float kBase10 = 10.0f;
// The smallest magnitude that rounds to infinity as a single: FLT_MAX plus half an ulp (a tie,
// which rounds to the even neighbour, infinity).
inline constexpr double kSingleOverflow = 0x1.ffffffp127;
// What an operation returns on a fault. Every stored value is finite, so a result that is not
// finite can only mean a fault.
inline constexpr float kFault = std::numeric_limits<float>::infinity();

inline bool IsFault(float value) {
    return !(std::fabs(value) <= std::numeric_limits<float>::max());
}

// Rounds a double result to single precision as it is stored; overflow (and NaN, only reachable
// through an invalid operation that the callers test first) is a fault.
inline float Store(double value) {
    if (!(std::fabs(value) < kSingleOverflow)) return kFault;
    return static_cast<float>(value);
}

// The float operations round once, exactly as the double result rounded to single would;
// overflow gives infinity, which IsFault reports.
inline float Add(float a, float b) {
    return a + b;
}
inline float Subtract(float a, float b) {
    return a - b;
}
inline float Multiply(float a, float b) {
    return a * b;
}
inline float Divide(float a, float b) {
    if (b == 0) return kFault;
    return a / b;
}

// The real power a^b: a negative base needs an integer exponent, zero needs a non-negative one.
float Power(float a, float b);

// a^2 exactly as Power(a, 2) rounds it: the double square of a single is exact, so the one
// rounding to single is that of the float product.
inline float Square(float a) {
    return a * a;
}

// The function whose code stands before a group, applied to the group's value v.
float ApplyFunction(TokenCode code, float v);

}  // namespace curvarium::arith
