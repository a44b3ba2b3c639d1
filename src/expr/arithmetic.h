#pragma once
// The arithmetic of the expression language on 32-bit floats, with every fault found by an
// explicit test: each operation returns false on a fault (division by zero, overflow of the
// single range when the result is stored, square root or logarithm out of range, a negative base
// with a non-integer exponent, zero to a negative exponent) and then leaves `out` unchanged.
// Underflow and inexact results are values. Both the token reduction and the instruction list
// evaluate through these functions, so they round identically.

#include <cmath>

#include "expr/compiled_expression.h"

namespace curvarium::arith {

// The degree conversion uses 3.141593 as a single (3.14159298), not the exact value of pi.
inline constexpr float kDegreePi = 3.141593f;
inline constexpr float kQuarterTurn = 1.570796f;
inline constexpr float kBase10 = 10.0f;
// The smallest magnitude that rounds to infinity as a single: FLT_MAX plus half an ulp (a tie,
// which rounds to the even neighbour, infinity).
inline constexpr double kSingleOverflow = 0x1.ffffffp127;

// Rounds a double result to single precision as it is stored; overflow is a fault. NaN (only
// reachable through an invalid operation, which the callers test first) is treated the same way
// so that it can never be stored.
inline bool Store(double value, float& out) {
    if (!(std::fabs(value) < kSingleOverflow)) return false;
    out = static_cast<float>(value);
    return true;
}

inline bool StoreSingle(float value, float& out) {
    if (std::isinf(value)) return false;
    out = value;
    return true;
}

inline bool Add(float a, float b, float& out) {
    return StoreSingle(a + b, out);
}
inline bool Subtract(float a, float b, float& out) {
    return StoreSingle(a - b, out);
}
inline bool Multiply(float a, float b, float& out) {
    return StoreSingle(a * b, out);
}
inline bool Divide(float a, float b, float& out) {
    if (b == 0) return false;
    return StoreSingle(a / b, out);
}

// The real power a^b: a negative base needs an integer exponent, zero needs a non-negative one.
// The power is taken in double and rounded once.
inline bool Power(float a, float b, float& out) {
    if (a < 0 && b != std::trunc(b)) return false;
    if (a == 0 && b < 0) return false;
    return Store(std::pow(static_cast<double>(a), static_cast<double>(b)), out);
}

// a^2 exactly as Power(a, 2) rounds it: the double square of a single is exact, so pow returns
// it unchanged and the one rounding to single is that of the float product.
inline bool Square(float a, float& out) {
    return StoreSingle(a * a, out);
}

// The function whose code stands before a group, applied to the group's value v.
bool ApplyFunction(TokenCode code, float v, float& out);

}  // namespace curvarium::arith
