#include <gtest/gtest.h>

#include <cstring>
#include <iomanip>
#include <limits>
#include <ostream>

#include "ui/number_format.h"

namespace curvarium {
namespace {

// Comparing bits is stricter than comparing floats: -0.0 equals 0.0 as a float but not here. The
// memcpy reads the bits without breaking the aliasing rules.
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

struct RoundCase {
    float in;
    float out;
};

// Nine significant digits tell any two singles apart; the default six would print 1.09794998 as
// 1.09795 and hide which side of the half it is on.
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << std::setprecision(9) << c.in << " -> " << c.out;
}

class RoundForDisplayTable : public ::testing::TestWithParam<RoundCase> {};

// The input's magnitude picks the step: four decimals below 3, three from there to 30, two to 300,
// one to 3000, none to 30000, and no rounding beyond. So 7.1666665 gives 7.167 and -45.678 gives
// -45.68. A result may reach the next band, as 2999.96 does when it becomes 3000.
TEST_P(RoundForDisplayTable, RoundsByMagnitude) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(Bits(RoundForDisplay(c.in)), Bits(c.out)) << c.in << " -> " << RoundForDisplay(c.in);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, RoundForDisplayTable,
    ::testing::Values(RoundCase{7.1666665f, 7.167f}, RoundCase{0.123456f, 0.1235f},
                      RoundCase{-45.678f, -45.68f}, RoundCase{30000.4f, 30000.4f},
                      RoundCase{3000.4f, 3000.0f}, RoundCase{3000.6f, 3001.0f},
                      RoundCase{2999.96f, 3000.0f}, RoundCase{1234.567f, 1234.6f},
                      RoundCase{4567.8f, 4568.0f}, RoundCase{3.0f, 3.0f},
                      RoundCase{0.00005f, 0.0f},     // tie goes to even
                      RoundCase{0.00015f, 0.0002f},  // the float lies just above the half
                      RoundCase{-7.5f, -7.5f}, RoundCase{1e30f, 1e30f}, RoundCase{0.0f, 0.0f}));

// Singles that lie just off a half: the nearest multiple is the one on their side of the half,
// which rounding x * 10000 in single precision would miss (it lands exactly on the half).
INSTANTIATE_TEST_SUITE_P(NearHalves, RoundForDisplayTable,
                         ::testing::Values(RoundCase{1.09794998f, 1.0979f},
                                           RoundCase{-2.57325006f, -2.5733f},
                                           RoundCase{2.99994993f, 2.9999f},
                                           RoundCase{0.12345f, 0.1235f}));

// Singles that are exact halves of the band's step go to the even multiple in every band.
INSTANTIATE_TEST_SUITE_P(TrueHalves, RoundForDisplayTable,
                         ::testing::Values(RoundCase{3000.5f, 3000.0f}, RoundCase{3001.5f, 3002.0f},
                                           RoundCase{-3000.5f, -3000.0f},
                                           RoundCase{300.25f, 300.2f}, RoundCase{300.75f, 300.8f},
                                           RoundCase{30.125f, 30.12f}, RoundCase{3.0625f, 3.062f},
                                           RoundCase{0.03125f, 0.0312f},
                                           RoundCase{29999.5f, 30000.0f}));

struct TextCase {
    float in;
    const char* text;
};

class NumberTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTable, SevenDigitsNoLeadingZero) {
    EXPECT_EQ(NumberText(GetParam().in), GetParam().text);
}

// Plain digits are used while seven are enough: 1234567 stays as it is, but 12345678 is rounded to
// 1.234568E+07. Small numbers stay plain up to seven decimal places, so .0000001 is plain while
// 0.000012345, which needs nine, becomes 1.2345E-05.
INSTANTIATE_TEST_SUITE_P(
    Forms, NumberTextTable,
    ::testing::Values(TextCase{-7.5f, "-7.5"}, TextCase{1.0f, "1"}, TextCase{0.5f, ".5"},
                      TextCase{7.1667f, "7.1667"}, TextCase{30000.0f, "30000"},
                      TextCase{-0.0001f, "-.0001"}, TextCase{1234567.0f, "1234567"},
                      TextCase{12345678.0f, "1.234568E+07"}, TextCase{10000000.0f, "1E+07"},
                      TextCase{0.00001f, ".00001"}, TextCase{0.0000001f, ".0000001"},
                      TextCase{0.00000001f, "1E-08"}, TextCase{0.000012345f, "1.2345E-05"},
                      TextCase{3.1415929f, "3.141593"}, TextCase{0.1f, ".1"},
                      TextCase{-2999.9f, "-2999.9"}, TextCase{0.0f, "0"}));

TEST(FormatNumber, BlankOrSignThenDigitsThenBlank) {
    EXPECT_EQ(FormatNumber(5.0f), " 5 ");
    EXPECT_EQ(FormatNumber(-4.0f), "-4 ");
    EXPECT_EQ(FormatNumber(0.25f), " .25 ");
    // The longest form, and a value without digits of its own that is written as a blank zero.
    EXPECT_EQ(FormatNumber(-12345678.0f), "-1.234568E+07 ");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity()), " 0 ");
    EXPECT_EQ(FormatNumberChars(-0.0001f).view(), "-.0001 ");
}

}  // namespace
}  // namespace curvarium
