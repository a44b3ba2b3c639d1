// The integral function's start and its stop at a column without image, on hand-made tables
// (X from -10 to 10, whose unit 20/15 is rounded to 1.3333, so column x values are not round).

#include <gtest/gtest.h>

#include "graph_test_support.h"
#include "study/integral_function.h"

namespace curvarium {
namespace {

using testing::GraphBench;

void WideAxes(GraphBench& b, float value) {
    PlotParameters& params = b.program.params;
    params.xLeft = -10;
    params.xRight = 10;
    params.xUnit = 1.3333f;
    b.HandMadePlot({{7, value}});
    b.program.study.activeSlots[1] = 7;
    b.program.study.studyOption = "H";
    b.pc.Locate(1, 1);
}

// The message names the column's x as computed, not rounded for display (.0333 would be).
TEST(IntegralFunction, StopsAtTheFirstColumnWithoutImageWithItsExactX) {
    GraphBench b("1{ENTER}");
    WideAxes(b, 1);
    b.program.columns.flags.at(7, 321) = 'N';
    ASSERT_TRUE(b.Run([&] { IntegralFunction(b.program); }));
    EXPECT_EQ(b.program.study.studyOutcome, StudyOutcome::kMessageToRead);
    EXPECT_EQ(b.RowText(30), "x= .0333325 , NO TIENE IMAGEN");
    EXPECT_EQ(b.RowText(29), "") << "the integral sign is blanked";
    EXPECT_EQ(b.RowText(1), "Función Integral");
}

// A start at the right end lies right of column 620 (x = 9.9998): the walk starts at 620 and
// builds F backwards over the whole axis.
TEST(IntegralFunction, FromTheAxisEndStartsAtTheLastColumn) {
    GraphBench b("10{ENTER}C");
    WideAxes(b, 1);
    ASSERT_TRUE(b.Run([&] { IntegralFunction(b.program); }));
    EXPECT_EQ(b.program.study.studyOutcome, StudyOutcome::kDone);
    EXPECT_EQ(b.program.results.y(620), 0.0f);
    EXPECT_NEAR(b.program.results.y(20), -600 * 1.3333 / 40, 1e-3);
    EXPECT_EQ(b.RowText(30).substr(0, 14), "⌡ 10 f(x) dx") << "the start as typed";
}

}  // namespace
}  // namespace curvarium
