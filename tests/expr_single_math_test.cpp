#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "expr/single_math.h"

namespace curvarium {
namespace {

// The short polynomials must round to the same single as the maths library's double result at
// every argument the program can meet: singles (radian functions) and single times pi/180 (degree
// functions), over the whole range where the polynomials are used and beyond.
std::uint32_t Bits(double v) {
    return std::bit_cast<std::uint32_t>(static_cast<float>(v));
}

TEST(SingleMath, RoundsLikeTheLibrary) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> near(-8.0f, 8.0f);
    std::uniform_real_distribution<float> far(-5000.0f, 5000.0f);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    const double degree = 3.141593f / 180.0;
    for (int i = 0; i < 400000; ++i) {
        float x;
        switch (i % 4) {
            case 0:
                x = near(rng);
                break;
            case 1:
                x = far(rng);
                break;
            case 2:
                x = std::bit_cast<float>(anyBits(rng) & 0xBFFFFFFFu);
                break;  // |x| < 2
            default:
                x = static_cast<float>(i / 4) * 0.025f - 7.5f;
                break;
        }
        if (!std::isfinite(x)) continue;
        for (double v : {static_cast<double>(x), x * degree}) {
            ASSERT_EQ(Bits(single_math::Sine(v)), Bits(std::sin(v))) << "sin " << v;
            ASSERT_EQ(Bits(single_math::Cosine(v)), Bits(std::cos(v))) << "cos " << v;
            ASSERT_EQ(Bits(single_math::Tangent(v)), Bits(std::tan(v))) << "tan " << v;
        }
        for (double n : {2.0, 3.0, 4.0, 5.0, 8.0}) {
            if (std::fabs(std::pow(static_cast<double>(x), n)) > 1e38) continue;
            ASSERT_EQ(Bits(single_math::Power(x, n)), Bits(std::pow(static_cast<double>(x), n)))
                << x << "^" << n;
        }
    }
}

// The arguments closest to multiples of pi/2 and the edges of the polynomial range.
TEST(SingleMath, HardArguments) {
    for (int k = -2600; k <= 2600; ++k) {
        const double multiple = k * 1.5707963267948966;
        float f = static_cast<float>(multiple);
        for (int step = 0; step < 8; ++step) {
            for (double v :
                 {static_cast<double>(f), static_cast<double>(f) * (3.141593f / 180.0)}) {
                ASSERT_EQ(Bits(single_math::Sine(v)), Bits(std::sin(v))) << v;
                ASSERT_EQ(Bits(single_math::Cosine(v)), Bits(std::cos(v))) << v;
                ASSERT_EQ(Bits(single_math::Tangent(v)), Bits(std::tan(v))) << v;
            }
            f = std::nextafter(f, step < 4 ? 1e9f : -1e9f);
        }
    }
    for (double v : {4096.0, -4096.0, 4096.0001, 0.0, -0.0, 1e-30, 1e30, 3e38}) {
        EXPECT_EQ(Bits(single_math::Sine(v)), Bits(std::sin(v))) << v;
        EXPECT_EQ(Bits(single_math::Cosine(v)), Bits(std::cos(v))) << v;
        EXPECT_EQ(Bits(single_math::Tangent(v)), Bits(std::tan(v))) << v;
    }
}

}  // namespace
}  // namespace curvarium
