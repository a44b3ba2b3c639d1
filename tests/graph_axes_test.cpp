#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "graph/axes.h"
#include "graph_test_support.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

// The virtual columns (or rows) along an axis where a unit mark stands out of the axis line.
std::set<int> XMarks(const GraphBench& b) {
    std::set<int> marks;
    const DisplayProfile& p = b.program.profile;
    const int above = static_cast<int>(std::lround((b.program.plane.originY - 2) / p.yScale));
    for (int v = 0; v <= 640; ++v) {
        const int px = static_cast<int>(std::lround(static_cast<float>(v) / p.xScale));
        if (v % static_cast<int>(p.xScale) == 0 && b.Pixel(px, above) != 0) marks.insert(v);
    }
    return marks;
}

std::set<int> YMarks(const GraphBench& b) {
    std::set<int> marks;
    const DisplayProfile& p = b.program.profile;
    const int left = static_cast<int>(std::lround((b.program.plane.originX - 2) / p.xScale));
    for (int v = 0; v <= 400; ++v) {
        const double py = v / static_cast<double>(p.yScale);
        // Rows that are not a pixel row.
        if (std::fabs(py - static_cast<double>(std::lround(py))) > 0.01) continue;
        if (b.Pixel(left, static_cast<int>(std::lround(py))) != 0) marks.insert(v);
    }
    return marks;
}

std::set<int> Every40(int from, int to) {
    std::set<int> s;
    for (int v = from; v <= to; v += 40) s.insert(v);
    return s;
}

TEST(Axes, DefaultParametersPutTheOriginInTheMiddleWithFifteenAndNineMarks) {
    GraphBench b("");
    DrawAxes(b.program);
    EXPECT_EQ(b.program.plane.originX, 320.0f);
    EXPECT_EQ(b.program.plane.originY, 200.0f);
    EXPECT_EQ(b.program.plane.axisColour, 14.0f);
    EXPECT_EQ(b.program.plane.plotColour, 14);

    EXPECT_EQ(XMarks(b), Every40(40, 600));  // none at the axis ends 20 and 620
    EXPECT_EQ(XMarks(b).size(), 15u);
    // VGA rows: virtual 40..360 step 40 fall on pixel rows 48, 96, ..., 432.
    EXPECT_EQ(YMarks(b), Every40(40, 360));
    for (int v = 40; v <= 360; v += 40)
        EXPECT_EQ(b.Pixel(318, static_cast<int>(std::lround(v / 0.8333333))), 14) << v;
    EXPECT_EQ(b.Pixel(318, 240 + 24), 0);  // halfway between two marks

    // The X axis runs from pixel 20 to 620 on row 240; the Y axis from row 48 to 432.
    EXPECT_EQ(b.Pixel(20, 240), 14);
    EXPECT_EQ(b.Pixel(620, 240), 14);
    EXPECT_EQ(b.Pixel(19, 240), 0);
    EXPECT_EQ(b.Pixel(621, 240), 0);
    EXPECT_EQ(b.Pixel(320, 48), 14);
    EXPECT_EQ(b.Pixel(320, 432), 14);
    EXPECT_EQ(b.Pixel(320, 47), 0);
    EXPECT_EQ(b.Pixel(320, 433), 0);
}

struct EdgeCase {
    const char* name;
    float xLeft, xRight, yLower, yUpper;
    float originX, originY;
    int firstXMark, lastXMark, firstYMark, lastYMark;
};

class AxisAtAnEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(AxisAtAnEdge, OriginAndMarksFollowTheEnds) {
    const EdgeCase& e = GetParam();
    GraphBench b("", GraphSetup{Adapter::Ega});
    PlotParameters& params = b.program.params;
    params.xLeft = e.xLeft;
    params.xRight = e.xRight;
    params.yLower = e.yLower;
    params.yUpper = e.yUpper;
    params.xUnit = (e.xRight - e.xLeft) / 15;
    params.yUnit = (e.yUpper - e.yLower) / 8;
    DrawAxes(b.program);
    EXPECT_EQ(b.program.plane.originX, e.originX);
    EXPECT_EQ(b.program.plane.originY, e.originY);
    EXPECT_EQ(XMarks(b), Every40(e.firstXMark, e.lastXMark));
    // EGA rows are not whole multiples: test the marks through their pixel rows.
    for (int v = e.firstYMark; v <= e.lastYMark; v += 40) {
        const int row = static_cast<int>(std::lround(v / 1.1428572));
        EXPECT_NE(b.Pixel(static_cast<int>(e.originX) - 2, row), 0) << e.name << " row " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, AxisAtAnEdge,
    ::testing::Values(EdgeCase{"left", 0, 15, -4, 4, 20, 200, 20, 620, 40, 360},
                      EdgeCase{"right", -15, 0, -4, 4, 620, 200, 20, 620, 40, 360},
                      EdgeCase{"top", -7.5f, 7.5f, -8, 0, 320, 40, 40, 600, 40, 360},
                      EdgeCase{"bottom", -7.5f, 7.5f, 0, 8, 320, 360, 40, 600, 40, 360}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// The origin is |end| * extent / |range| + margin, in this order. On ends a float does not hold
// exactly the other orders move it by a bit: |xLeft| / range * 600 makes X from -5.2 to 1.3 give
// 499.99997 instead of 500, so that no column stands on x = 0; Y from -6 to 3 gives 146.666656
// (0x4312aaaa), where both other orders give 146.66667. Worked out apart from the program, by a
// few lines of Python that round each step to a 32-bit float.
TEST(Axes, OriginOnEndsAFloatDoesNotHoldExactly) {
    GraphBench b("");
    PlotParameters& params = b.program.params;
    params.xLeft = -5.2f;
    params.xRight = 1.3f;
    params.yLower = -6;
    params.yUpper = 3;
    DrawAxes(b.program);
    EXPECT_EQ(b.program.plane.originX, 500.0f);
    EXPECT_EQ(b.program.plane.originY, 146.666656f);
}

TEST(Axes, Cga320HalvesEveryCoordinateAndDrawsInColour3) {
    GraphBench b("", GraphSetup{Adapter::Cga});
    ASSERT_EQ(b.program.profile.graphicsMode, 1);
    DrawAxes(b.program);
    EXPECT_EQ(b.program.plane.axisColour, 3.0f);
    EXPECT_EQ(b.Pixel(10, 100), 3);
    EXPECT_EQ(b.Pixel(310, 100), 3);
    EXPECT_EQ(b.Pixel(9, 100), 0);
    EXPECT_EQ(b.Pixel(311, 100), 0);
    EXPECT_EQ(b.Pixel(160, 20), 3);
    EXPECT_EQ(b.Pixel(160, 180), 3);
    EXPECT_EQ(b.Pixel(160, 19), 0);
    EXPECT_EQ(b.Pixel(160, 181), 0);
}

TEST(Axes, DrawingTwiceGivesTheSamePicture) {
    GraphBench b("");
    b.program.params.xLeft = -3;
    b.program.params.xRight = 12;
    DrawAxes(b.program);
    const auto first = b.pc.frame().pixels();
    DrawAxes(b.program);
    EXPECT_EQ(b.pc.frame().pixels(), first);
}

}  // namespace
}  // namespace curvarium
