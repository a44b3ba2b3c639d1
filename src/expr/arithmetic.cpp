#include "expr/arithmetic.h"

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
// false when the root is of a negative number.
bool RootOfOneMinusSquare(float v, double& root) {
    float square = 0;
    if (!Power(v, 2, square)) return false;
    double radicand = 1.0 - static_cast<double>(square);
    if (radicand < 0) return false;
    root = std::sqrt(radicand);
    return true;
}

// arctan(v / sqrt(1 - v^2)) for v other than 1 and -1.
bool ArcSineRadians(float v, double& angle) {
    double root = 0;
    if (!RootOfOneMinusSquare(v, root)) return false;
    if (root == 0) return false;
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

bool ApplyFunction(TokenCode code, float v, float& out) {
    const double d = static_cast<double>(v);
    double angle = 0;
    switch (code) {
        case TokenCode::kSinRad:
            return Store(std::sin(d), out);
        case TokenCode::kSinDeg:
            return Store(std::sin(ToRadians(v)), out);
        case TokenCode::kCosRad:
            return Store(std::cos(d), out);
        case TokenCode::kCosDeg:
            return Store(std::cos(ToRadians(v)), out);
        case TokenCode::kTanRad:
            return Store(std::tan(d), out);
        case TokenCode::kTanDeg:
            return Store(std::tan(ToRadians(v)), out);
        case TokenCode::kAtanRad:
            return Store(std::atan(d), out);
        case TokenCode::kAtanDeg:
            return Store(ToDegrees(std::atan(d)), out);
        case TokenCode::kAsinRad:
            if (v == 1) return Store(kQuarterTurn, out);
            if (v == -1) return Store(-kQuarterTurn, out);
            return ArcSineRadians(v, angle) && Store(angle, out);
        case TokenCode::kAsinDeg:
            if (v == 1) return Store(90, out);
            if (v == -1) return Store(-90, out);
            return ArcSineRadians(v, angle) && Store(ToDegrees(angle), out);
        case TokenCode::kAcosRad:
            if (v == 0) return Store(kQuarterTurn, out);
            if (!ArcCosineBase(v, angle)) return false;
            return Store(v < 0 ? angle + kPi : angle, out);
        case TokenCode::kAcosDeg:
            if (v == 0) return Store(90, out);
            if (!ArcCosineBase(v, angle)) return false;
            return Store(v < 0 ? ToDegrees(angle) + 180.0 : ToDegrees(angle), out);
        case TokenCode::kAbs:
            return Store(std::fabs(d), out);
        case TokenCode::kLn:
            if (!(v > 0)) return false;
            return Store(std::log(d), out);
        case TokenCode::kLog10:
            if (!(v > 0)) return false;
            return Store(std::log(d) / std::log(static_cast<double>(kBase10)), out);
        case TokenCode::kExp10:
            return Power(kBase10, v, out);
        case TokenCode::kExpE:
            return Store(std::exp(d), out);
        default:
            // Not a function: the group's value passes unchanged (never reached from a
            // compiled expression, where only function codes stand before a group).
            out = v;
            return true;
    }
}

}  // namespace curvarium::arith
