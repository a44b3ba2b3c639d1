#include "expr/arithmetic.h"

#include "expr/single_math.h"

namespace curvarium::arith {

namespace {

// Every formula below is carried out in double from single operands and rounded once by Store.
constexpr double kPi = static_cast<double>(kDegreePi);

double ToRadians(float v) {
    return static_cast<double>(v) * kPi / 180.0;
}

double ToDegrees(double radians) {
    return radians * 180.0 / kPi;
}

// sqrt(1 - v^2) with v^2 taken by the power operation (rounded to single as it is stored);
// false when v^2 faults or the root is of a negative number.
bool RootOfOneMinusSquare(float v, double& root) {
    const float square = Power(v, 2);
    if (IsFault(square)) return false;
    const double radicand = 1.0 - static_cast<double>(square);
    if (radicand < 0) return false;
    root = std::sqrt(radicand);
    return true;
}

// arctan(v / sqrt(1 - v^2)) for v other than 1 and -1.
bool ArcSineRadians(float v, double& angle) {
    double root = 0;
    if (!RootOfOneMinusSquare(v, root) || root == 0) return false;
    angle = std::atan(static_cast<double>(v) / root);
    return true;
}

// arctan(sqrt(1 - v^2) / v) for v other than 0.
bool ArcCosineBase(float v, double& angle) {
    double root = 0;
    if (!RootOfOneMinusSquare(v, root)) return false;
    angle = std::atan(root / static_cast<double>(v));
    return true;
}

}  // namespace

float Power(float a, float b) {
    if (a < 0 && b != std::trunc(b)) return kFault;
    if (a == 0 && b < 0) return kFault;
    return Store(single_math::Power(static_cast<double>(a), static_cast<double>(b)));
}

float ApplyFunction(TokenCode code, float v) {
    const double d = static_cast<double>(v);
    double angle = 0;
    switch (code) {
        case TokenCode::kSinRad:
            return Store(single_math::Sine(d));
        case TokenCode::kSinDeg:
            return Store(single_math::Sine(ToRadians(v)));
        case TokenCode::kCosRad:
            return Store(single_math::Cosine(d));
        case TokenCode::kCosDeg:
            return Store(single_math::Cosine(ToRadians(v)));
        case TokenCode::kTanRad:
            return Store(single_math::Tangent(d));
        case TokenCode::kTanDeg:
            return Store(single_math::Tangent(ToRadians(v)));
        case TokenCode::kAtanRad:
            return Store(std::atan(d));
        case TokenCode::kAtanDeg:
            return Store(ToDegrees(std::atan(d)));
        case TokenCode::kAsinRad:
            if (v == 1) return kQuarterTurn;
            if (v == -1) return -kQuarterTurn;
            return ArcSineRadians(v, angle) ? Store(angle) : kFault;
        case TokenCode::kAsinDeg:
            if (v == 1) return 90;
            if (v == -1) return -90;
            return ArcSineRadians(v, angle) ? Store(ToDegrees(angle)) : kFault;
        case TokenCode::kAcosRad:
            if (v == 0) return kQuarterTurn;
            if (!ArcCosineBase(v, angle)) return kFault;
            return Store(v < 0 ? angle + kPi : angle);
        case TokenCode::kAcosDeg:
            if (v == 0) return 90;
            if (!ArcCosineBase(v, angle)) return kFault;
            return Store(v < 0 ? ToDegrees(angle) + 180.0 : ToDegrees(angle));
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
