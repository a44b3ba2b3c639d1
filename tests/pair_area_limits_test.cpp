// The area between two functions on hand-made tables where the columns' x are not round: X from
// -10 to 10, whose unit 20/15 is rounded to 1.3333, so column 620 stands at 9.9998.

#include <gtest/gtest.h>

#include "graph_test_support.h"
#include "pair/area_between.h"

namespace curvarium {
namespace {

using testing::GraphBench;

TEST(AreaLimits, AnUpperLimitBeyondTheLastColumnSumsUpToColumn620) {
    GraphBench b("9{ENTER}10{ENTER}");
    PlotParameters& params = b.program.params;
    params.xLeft = -10;
    params.xRight = 10;
    params.xUnit = 1.3333f;
    b.HandMadePlot({{7, 1}, {8, 0}});
    ASSERT_TRUE(b.Run([&] { AreaBetweenFunctions(b.program); }));
    EXPECT_EQ(b.program.study.studyOutcome, StudyOutcome::kDone);
    // 9 lies between columns 590 (8.9998) and 591 (9.0331): the sum runs over 592..620, 29
    // steps of 2 * 1.3333 / 80.
    EXPECT_EQ(b.RowText(30), "Area= .9666");
}

}  // namespace
}  // namespace curvarium
