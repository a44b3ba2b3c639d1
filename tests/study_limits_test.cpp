// The checks of a typed limit, and the limit line's clamped rows on the graph screen.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "graph_test_support.h"
#include "study/limits.h"

namespace curvarium {
namespace {

// A text that cannot be read also gives 0, so a value of 0 counts only when the text is exactly
// "0". That is why "0.0" is refused although it is a zero.
TEST(StudyLimits, AReadableNumberIsNotZeroOrWasTypedAsZero) {
    EXPECT_TRUE(IsReadableNumber(2, "2"));
    EXPECT_TRUE(IsReadableNumber(0, "0"));
    EXPECT_FALSE(IsReadableNumber(0, ""));
    EXPECT_FALSE(IsReadableNumber(0, "ABC"));
    EXPECT_FALSE(IsReadableNumber(0, "0.0"));
}

// The readable flag is given apart from the value, so a row can pair the 0 of an unreadable text
// with any axis.
struct LowerCase {
    float value;
    bool readable;
    float xLeft, xRight;
    LimitFault fault;
};

// GoogleTest finds this overload by the type's namespace and names a failing case with it instead
// of dumping its bytes.
void PrintTo(const LowerCase& c, std::ostream* os) {
    *os << c.value << (c.readable ? " read" : " unreadable") << " in " << c.xLeft << ".."
        << c.xRight;
}

class LowerLimit : public ::testing::TestWithParam<LowerCase> {};

// Both ends belong to the axis, and the axis is checked before the text: an unreadable 0 on an
// axis from 1 to 5 is reported as outside the graph, not as unreadable.
TEST_P(LowerLimit, IsReadableAndWithinTheAxis) {
    const LowerCase& c = GetParam();
    EXPECT_EQ(CheckLowerLimit(c.value, c.readable, c.xLeft, c.xRight), c.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LowerLimit,
    ::testing::Values(LowerCase{0, true, -7.5f, 7.5f, LimitFault::None},
                      LowerCase{-7.5f, true, -7.5f, 7.5f, LimitFault::None},
                      LowerCase{7.5f, true, -7.5f, 7.5f, LimitFault::None},
                      LowerCase{0, false, -7.5f, 7.5f, LimitFault::Unreadable},
                      // an unreadable text gives 0, and 0 is off an axis from 1 to 5
                      LowerCase{0, false, 1, 5, LimitFault::OutsideGraph},
                      LowerCase{7.5001f, true, -7.5f, 7.5f, LimitFault::OutsideGraph},
                      LowerCase{-8, true, -7.5f, 7.5f, LimitFault::OutsideGraph}));

// The axis is not in the row, since the test below gives all cases the one from -7.5 to 7.5.
struct UpperCase {
    float value;
    bool readable;
    float lower;
    LimitFault fault;
};

void PrintTo(const UpperCase& c, std::ostream* os) {
    *os << c.value << (c.readable ? " read" : " unreadable") << " over " << c.lower;
}

class UpperLimit : public ::testing::TestWithParam<UpperCase> {};

// The order differs from the lower limit's: an unreadable 0 over a lower limit of 1 is told as
// unreadable, although it is also below 1.
TEST_P(UpperLimit, IsReadableThenNotBelowTheLowerThenWithinTheAxis) {
    const UpperCase& c = GetParam();
    EXPECT_EQ(CheckUpperLimit(c.value, c.readable, -7.5f, 7.5f, c.lower), c.fault);
}

// An upper limit equal to the lower one is accepted, as 0 over 0 shows.
INSTANTIATE_TEST_SUITE_P(Cases, UpperLimit,
                         ::testing::Values(UpperCase{2, true, 0, LimitFault::None},
                                           UpperCase{0, true, 0, LimitFault::None},
                                           UpperCase{7.5f, true, -7.5f, LimitFault::None},
                                           UpperCase{0, false, -1, LimitFault::Unreadable},
                                           UpperCase{0, false, 1, LimitFault::Unreadable},
                                           UpperCase{-1, true, 0, LimitFault::BelowLower},
                                           // below the lower limit is told before off the axis
                                           UpperCase{-8, true, 0, LimitFault::BelowLower},
                                           UpperCase{8, true, 0, LimitFault::OutsideGraph}));

// BelowLower is asked of the upper message alone, because CheckLowerLimit is given no other limit
// to compare with.
TEST(StudyLimits, Messages) {
    EXPECT_EQ(LowerLimitMessage(LimitFault::Unreadable), "Valor de la x inferior incorrecto");
    EXPECT_EQ(LowerLimitMessage(LimitFault::OutsideGraph), "Valor de la x fuera de la gráfica");
    EXPECT_EQ(UpperLimitMessage(LimitFault::Unreadable), "Valor de la x superior incorrecto");
    EXPECT_EQ(UpperLimitMessage(LimitFault::BelowLower), "Valor superior mayor que el inferior");
    EXPECT_EQ(UpperLimitMessage(LimitFault::OutsideGraph), "Valor de la x fuera de la gráfica");
}

// Virtual rows 20..368 are pixel rows 16.67..306.67 in VGA (y scale 0.8333333) and 10..184 in
// the CGA modes (y scale 2).
TEST(StudyLimits, LimitLinesStayBetweenVirtualRows20And368) {
    // Each adapter gets a bench of its own, so the line drawn in one mode cannot be found in the
    // other.
    for (Adapter adapter : {Adapter::Vga, Adapter::Cga}) {
        testing::GraphBench bench("", testing::GraphSetup{adapter});
        bench.HandMadePlot({{7, 0}});
        Program& program = bench.program;
        const float yScale = program.profile.yScale;
        // The result is not rounded, so it can be compared exactly with the quotient; in CGA it is
        // 20 / 2 = 10. Unclamped, 1000 would be virtual row -39800.
        EXPECT_EQ(ClampedPixelRow(program, 1000), 20 / yScale);
        EXPECT_EQ(ClampedPixelRow(program, -1000), 368 / yScale);
        EXPECT_EQ(ClampedPixelRow(program, 1), 160 / yScale);  // yv(1) = 200 - 40
        // x = 1 is virtual column 360; a tall value draws from the clamped top to the X axis.
        DrawLimitLine(program, 1, 1e30f);
        // Column 360 is 320 + 1 * 40, and the cast drops any fraction of a pixel.
        const int column = static_cast<int>(360 / program.profile.xScale);
        // Here the rows are rounded to whole pixels, 10 and 100 in CGA. The value 1e30 would lie
        // near virtual row -4E+31, beyond any int, so the line depends on the clamp coming before
        // the conversion to pixels.
        const int top = static_cast<int>(std::nearbyint(20 / yScale));
        const int axis = static_cast<int>(std::nearbyint(200 / yScale));
        const auto colour = static_cast<std::uint8_t>(program.profile.studyColour);
        // The pixel above the top shows that the line does not pass the clamp.
        EXPECT_NE(bench.Pixel(column, top - 1), colour);
        EXPECT_EQ(bench.Pixel(column, top), colour);
        // The row just above the axis is read, since the plotted constant 0 runs along the axis
        // itself.
        EXPECT_EQ(bench.Pixel(column, axis - 1), colour);
    }
}

}  // namespace
}  // namespace curvarium
