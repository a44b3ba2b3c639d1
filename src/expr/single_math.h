#pragma once
// Sine, cosine, tangent, the exponential and small whole powers for results that are rounded to
// single precision straight away. Each returns a double that rounds to the same single as the
// maths library's double result: a short polynomial is used when its value lies far enough from
// the midpoint between two singles that no error of either computation can change the rounding;
// otherwise (and for arguments outside the polynomial's range) the library's value is returned.

#include <bit>
#include <cmath>
#include <cstdint>

namespace curvarium::single_math {

namespace detail {

// The polynomial results below are within 2^-48 of the true value, relative; the library's
// within one double ulp. A double s rounds to the same single as any value within 1024 double
// ulps of it unless it lies that close to a midpoint between two singles (or outside the normal
// single range), which this test rejects. 1024 ulps is at least 2^-43 relative, far above both
// error bounds.
constexpr std::int64_t kMarginUlps = 1024;

// Written without branches on the two 32-bit halves of the double, so that a loop over many
// values can test them side by side.
inline bool RoundsSafely(double s) {
    const auto bits = std::bit_cast<std::uint64_t>(s);
    const auto high = static_cast<std::uint32_t>(bits >> 32);
    const auto low = static_cast<std::uint32_t>(bits);
    // The biased exponent of a double in the normal single range is 1023 - 126 .. 1023 + 127.
    const std::uint32_t exponent = (high >> 20) & 0x7FF;
    const bool normalSingle = exponent - (1023u - 126u) <= 253u;
    // The 29 low bits are the part of the mantissa below a single's precision; 2^28 is the
    // midpoint between two neighbouring singles. Safe when that part is more than the margin
    // away from the midpoint: with the margin added, anything within it lands in 0 .. 2 margin.
    const std::uint32_t belowSingle = low & ((std::uint32_t{1} << 29) - 1);
    const std::uint32_t shifted =
        belowSingle - (std::uint32_t{1} << 28) + static_cast<std::uint32_t>(kMarginUlps);
    const bool farFromMidpoint = shifted > 2 * static_cast<std::uint32_t>(kMarginUlps);
    return normalSingle & farFromMidpoint;
}

// pi/2 in three parts; the first two have enough trailing zeros that k times them is exact for
// every |k| below 2^20.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kLargestReduced = 4096;

// Taylor series to the 15th and 16th powers: on |r| <= pi/4 the truncation is below 1e-16.
// Evaluated in Estrin's scheme (pairs of terms first) to keep the chain of dependent operations
// short.
inline double SinPoly(double r) {
    const double z = r * r;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double a = -1.0 / 6.0 + z * (1.0 / 120.0);
    const double b = -1.0 / 5040.0 + z * (1.0 / 362880.0);
    const double c = -1.0 / 39916800.0 + z * (1.0 / 6227020800.0);
    const double d = -1.0 / 1307674368000.0;
    const double p = (a + z2 * b) + z4 * (c + z2 * d);
    return r + r * (z * p);
}

inline double CosPoly(double r) {
    const double z = r * r;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double a = -0.5 + z * (1.0 / 24.0);
    const double b = -1.0 / 720.0 + z * (1.0 / 40320.0);
    const double c = -1.0 / 3628800.0 + z * (1.0 / 479001600.0);
    const double d = -1.0 / 87178291200.0 + z * (1.0 / 20922789888000.0);
    const double p = (a + z2 * b) + z4 * (c + z2 * d);
    return 1.0 + z * p;
}

// v = k pi/2 + r with |r| <= pi/4 (a little more at worst); quadrant = k mod 4.
struct Reduced {
    double r;
    int quadrant;
};

// k is the nearest whole number to v 2/pi: adding and taking away 1.5 * 2^52 leaves no fraction
// bits (round to nearest, ties to even, like nearbyint but without a call). For |v 2/pi| below
// 2^51 the shifted sum holds 2^51 + k in its mantissa, so its two lowest bits are k mod 4.
inline Reduced Reduce(double v) {
    constexpr double kShifter = 0x1.8p52;
    const double shifted = v * kTwoOverPi + kShifter;
    const double k = shifted - kShifter;
    const double r = ((v - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    return {r, static_cast<int>(std::bit_cast<std::uint64_t>(shifted) & 3)};
}

// Whether the polynomials are used for v at all.
inline bool Reducible(double v) {
    return std::fabs(v) <= kLargestReduced;
}

inline double SineOfReduced(const Reduced& a) {
    double s = (a.quadrant & 1) ? CosPoly(a.r) : SinPoly(a.r);
    return (a.quadrant & 2) ? -s : s;
}

}  // namespace detail

inline double Sine(double v) {
    if (!detail::Reducible(v)) return std::sin(v);
    const double s = detail::SineOfReduced(detail::Reduce(v));
    return detail::RoundsSafely(s) ? s : std::sin(v);
}

inline double Cosine(double v) {
    if (!detail::Reducible(v)) return std::cos(v);
    detail::Reduced a = detail::Reduce(v);
    a.quadrant = (a.quadrant + 1) & 3;  // cos v = sin(v + pi/2)
    const double c = detail::SineOfReduced(a);
    return detail::RoundsSafely(c) ? c : std::cos(v);
}

inline double Tangent(double v) {
    if (!detail::Reducible(v)) return std::tan(v);
    const detail::Reduced a = detail::Reduce(v);
    const double s = detail::SinPoly(a.r), c = detail::CosPoly(a.r);
    const double t = (a.quadrant & 1) ? -c / s : s / c;
    return detail::RoundsSafely(t) ? t : std::tan(v);
}

inline double Exponential(double v) {
    return std::exp(v);
}

inline double Power(double a, double n) {
    // Up to the 8th power the repeated product has at most 7 roundings of half an ulp each.
    if (n >= 2 && n <= 8 && n == std::trunc(n)) {
        double p = a;
        for (int i = 1; i < static_cast<int>(n); ++i) p *= a;
        if (std::isfinite(p) && detail::RoundsSafely(p)) return p;
    }
    return std::pow(a, n);
}

}  // namespace curvarium::single_math
