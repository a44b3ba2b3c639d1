// The slope of the plotted values at a column, the tangent through a point and its screen band,
// and the thick redraw of the curve around a column.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "column_tables.h"
#include "graph_test_support.h"
#include "study/highlight.h"
#include "study/tangent.h"

namespace curvarium {
namespace {

// Y(i) = (i - 320)^2, exact in a float: slopes come out as whole numbers.
struct Parabola : testing::ColumnTables {
    explicit Parabola(int step = 1) : ColumnTables(step) {
        for (int i = kFirstColumn; i <= kLastColumn; ++i) {
            const float d = static_cast<float>(i - 320);
            Set(i, d * d);
        }
    }
    // Only the mark: the value stays as the parabola left it.
    void NoImage(int column) { flags[static_cast<std::size_t>(column - kFirstColumn)] = 'N'; }
};

struct SlopeCase {
    const char* name;
    int step;
    int column;
    std::vector<int> noImage;
    std::optional<float> slope;
};

void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.name;
}

class Slope : public ::testing::TestWithParam<SlopeCase> {};

// At column 330 the values around are 81, 100, 121: a rise of 19 before and 21 after over one
// column, 1/40 of a unit, so slopes 760, 840 and their mean 800.
TEST_P(Slope, ComesFromTheNeighboursThatHaveAnImage) {
    const SlopeCase& c = GetParam();
    Parabola p(c.step);
    for (int column : c.noImage) p.NoImage(column);
    EXPECT_EQ(SlopeAt(p.view, c.column), c.slope);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Slope,
    ::testing::Values(SlopeCase{"Central", 1, 330, {}, 800.0f},
                      SlopeCase{"Forward", 1, 330, {329}, 840.0f},
                      SlopeCase{"Backward", 1, 330, {331}, 760.0f},
                      SlopeCase{"NoNeighbour", 1, 330, {329, 331}, std::nullopt},
                      SlopeCase{"OwnMarkNotRead", 1, 330, {330}, 800.0f},
                      SlopeCase{"Bottom", 1, 320, {}, 0.0f},
                      // step 2: 64, 100, 144 two columns apart, 1/20 of a unit
                      SlopeCase{"Step2Central", 2, 330, {}, 800.0f},
                      SlopeCase{"Step2Forward", 2, 330, {328}, 880.0f},
                      SlopeCase{"Step2SkipsOddColumns", 2, 330, {329, 331}, 800.0f}),
    [](const ::testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });

TEST(Slope, OfValuesNearTheTopOfTheRangeDoesNotOverflow) {
    // The rise 3E+38 - (-3E+38) overflows a single; over a wide unit the slope does not:
    // 6E+38 / (1E+4 * 2) * 40 = 1.2E+36.
    Parabola p;
    p.values[329 - kFirstColumn] = -3e38f;
    p.values[330 - kFirstColumn] = 0;
    p.values[331 - kFirstColumn] = 3e38f;
    p.view.xUnit = 1e4f;
    EXPECT_FLOAT_EQ(CentralSlope(p.view, 330), 1.2e36f);
    EXPECT_FLOAT_EQ(ForwardSlope(p.view, 329), 1.2e36f);
    EXPECT_FLOAT_EQ(BackwardSlope(p.view, 331), 1.2e36f);
}

TEST(Tangent, HalfWidthIsAHundredVirtualColumnsOverTheStep) {
    Parabola p;
    EXPECT_EQ(TangentHalfWidth(p.view), 2.5f);
    p.view.step = 2;
    EXPECT_EQ(TangentHalfWidth(p.view), 1.25f);
    p.view.xUnit = 2;
    EXPECT_EQ(TangentHalfWidth(p.view), 2.5f);
}

TEST(Tangent, HeightsAtBothEndsLieOnTheLineThroughThePoint) {
    const TangentEnds ends = TangentHeights(1, 1, 2, 2.5f);
    EXPECT_EQ(ends.left, -4.0f);
    EXPECT_EQ(ends.right, 6.0f);
    const TangentEnds flat = TangentHeights(-3, 0.5f, 0, 2.5f);
    EXPECT_EQ(flat.left, 0.5f);
    EXPECT_EQ(flat.right, 0.5f);
}

// X*SEN(X)/2 on X from -8.2 to 4, at columns 49 and 50: the ends as the formulas are written,
// worked out apart from the program (see column_tables.h). The other orders, y + (x - L) m - m x
// and y -+ m L, give other singles at both ends of both (6.547308 and 6.5473075 for the left end
// at 49, ...).
TEST(Tangent, HeightsOnAnAxisAFloatDoesNotHoldFollowTheWrittenOrder) {
    testing::Plotted p(testing::XSinXHalf, 1, testing::kXFromMinus8p2To4);
    const float halfWidth = TangentHalfWidth(p.view);
    struct Case {
        int column;
        float left, right;
    };
    for (const Case& c : {Case{49, 6.547307014465332f, 0.8373720645904541f},
                          Case{50, 6.6596293449401855f, 0.6665253639221191f}}) {
        const float x = testing::ColumnXOn(testing::kXFromMinus8p2To4, c.column);
        const TangentEnds ends =
            TangentHeights(x, p.view.Y(c.column), CentralSlope(p.view, c.column), halfWidth);
        EXPECT_EQ(ends.left, c.left) << c.column;
        EXPECT_EQ(ends.right, c.right) << c.column;
    }
}

TEST(Tangent, BandIsKeptOnTheScreen) {
    testing::GraphBench vga("");
    EXPECT_EQ(TangentBandAt(vga.program, 320).left, 220);
    EXPECT_EQ(TangentBandAt(vga.program, 320).right, 420);
    EXPECT_EQ(TangentBandAt(vga.program, 50).left, 0);
    EXPECT_EQ(TangentBandAt(vga.program, 600).right, 639);
    testing::GraphBench cga("", testing::GraphSetup{Adapter::Cga});
    EXPECT_EQ(TangentBandAt(cga.program, 320).left, 135);  // 270 / 2
    EXPECT_EQ(TangentBandAt(cga.program, 320).right, 185);
    EXPECT_EQ(TangentBandAt(cga.program, 600).right, 319);
}

// A flat curve on the X axis highlighted at column 320: the pixel rows of the axis and the one
// below, across the columns of j - s .. j + s, in the study colour of the mode.
TEST(Highlight, DrawsThePieceAroundTheColumnTwoPixelsThick) {
    struct Mode {
        Adapter adapter;
        int left, right, row;
    };
    for (Mode m : {Mode{Adapter::Vga, 319, 321, 240}, Mode{Adapter::Cga, 159, 161, 100}}) {
        testing::GraphBench bench("", testing::GraphSetup{m.adapter});
        bench.HandMadePlot({{7, 0}});
        Program& program = bench.program;
        HighlightSegments(program, MakeColumnView(program, 7), 320);
        const auto colour = static_cast<std::uint8_t>(program.profile.studyColour);
        for (int x = m.left; x <= m.right; ++x) {
            EXPECT_EQ(bench.Pixel(x, m.row), colour) << x;
            EXPECT_EQ(bench.Pixel(x, m.row + 1), colour) << x;
            EXPECT_NE(bench.Pixel(x, m.row + 2), colour) << x;
        }
        EXPECT_NE(bench.Pixel(m.left - 1, m.row), colour);
        EXPECT_NE(bench.Pixel(m.right + 1, m.row), colour);
    }
}

}  // namespace
}  // namespace curvarium
