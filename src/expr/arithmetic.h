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

#include "core/compiled_expression.h"
#include "expr/single_math.h"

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
inline float Power(float a, float b);

// a^2 exactly as Power(a, 2) rounds it: the double square of a single is exact, so the one
// rounding to single is that of the float product.
inline float Square(float a) {
    return a * a;
}

// The function whose code stands before a group, applied to the group's value v. The sine,
// cosine and tangent of every finite argument are values, however large the argument: the
// maths library reduces it in double, and no argument is refused.
inline float ApplyFunction(TokenCode code, float v);

namespace detail {

// Every formula below is carried out in double from single operands and rounded once by Store.
inline constexpr double kPi = static_cast<double>(kDegreePi);

inline double ToRadians(float v) {
    return static_cast<double>(v) * kPi / 180.0;
}

inline double ToDegrees(double radians) {
    return radians * 180.0 / kPi;
}

// sqrt(1 - v^2) with v^2 taken by the power operation (rounded to single as it is stored);
// false when v^2 faults or the root is of a negative number.
inline bool RootOfOneMinusSquare(float v, double& root) {
    const float square = Power(v, 2);
    if (IsFault(square)) return false;
    const double radicand = 1.0 - static_cast<double>(square);
    if (radicand < 0) return false;
    root = std::sqrt(radicand);
    return true;
}

// arctan(v / sqrt(1 - v^2)) for v other than 1 and -1.
inline bool ArcSineRadians(float v, double& angle) {
    double root = 0;
    if (!RootOfOneMinusSquare(v, root) || root == 0) return false;
    angle = std::atan(static_cast<double>(v) / root);
    return true;
}

// arctan(sqrt(1 - v^2) / v) for v other than 0.
inline bool ArcCosineBase(float v, double& angle) {
    double root = 0;
    if (!RootOfOneMinusSquare(v, root)) return false;
    angle = std::atan(root / static_cast<double>(v));
    return true;
}

}  // namespace detail

inline float Power(float a, float b) {
    if (a < 0 && b != std::trunc(b)) return kFault;
    if (a == 0 && b < 0) return kFault;
    return Store(single_math::Power(static_cast<double>(a), static_cast<double>(b)));
}

inline float ApplyFunction(TokenCode code, float v) {
    const double d = static_cast<double>(v);
    double angle = 0;
    switch (code) {
        case TokenCode::kSinRad:
            return Store(single_math::Sine(d));
        case TokenCode::kSinDeg:
            return Store(single_math::Sine(detail::ToRadians(v)));
        case TokenCode::kCosRad:
            return Store(single_math::Cosine(d));
        case TokenCode::kCosDeg:
            return Store(single_math::Cosine(detail::ToRadians(v)));
        case TokenCode::kTanRad:
            return Store(single_math::Tangent(d));
        case TokenCode::kTanDeg:
            return Store(single_math::Tangent(detail::ToRadians(v)));
        case TokenCode::kAtanRad:
            return Store(std::atan(d));
        case TokenCode::kAtanDeg:
            return Store(detail::ToDegrees(std::atan(d)));
        case TokenCode::kAsinRad:
            if (v == 1) return kQuarterTurn;
            if (v == -1) return -kQuarterTurn;
            return detail::ArcSineRadians(v, angle) ? Store(angle) : kFault;
        case TokenCode::kAsinDeg:
            if (v == 1) return 90;
            if (v == -1) return -90;
            return detail::ArcSineRadians(v, angle) ? Store(detail::ToDegrees(angle)) : kFault;
        case TokenCode::kAcosRad:
            if (v == 0) return kQuarterTurn;
            if (!detail::ArcCosineBase(v, angle)) return kFault;
            return Store(v < 0 ? angle + detail::kPi : angle);
        case TokenCode::kAcosDeg:
            if (v == 0) return 90;
            if (!detail::ArcCosineBase(v, angle)) return kFault;
            return Store(v < 0 ? detail::ToDegrees(angle) + 180.0 : detail::ToDegrees(angle));
        case TokenCode::kAbs:
            return std::fabs(v);
        case TokenCode::kLn:
            if (!(v > 0)) return kFault;
            return Store(std::log(d));
        case TokenCode::kLog10:
            if (!(v > 0)) return kFault;
            return Store(std::log(d) / std::log(static_cast<double>(kBase10)));
        case TokenCode::kExp10:
            return Power(kBase10, v);
        case TokenCode::kExpE:
            return Store(single_math::Exponential(d));
        default:
            // Not a function: the group's value passes unchanged (never reached from a
            // compiled expression, where only function codes stand before a group).
            return v;
    }
}

}  // namespace curvarium::arith
