// The column walk that the scanning studies share, driven with tests of its own over a graph
// made by hand.

#include <gtest/gtest.h>

#include <vector>

#include "graph_test_support.h"
#include "study/column_scan.h"
#include "study/column_view.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

// A walk over slot 7 (a constant 1) that finds a point at each of the given columns and
// remembers the columns it tested.
struct WalkRig {
    // The picture is copied after the plot is drawn, so Marked later reports what the walk changed
    // and not the curve or the axes.
    explicit WalkRig(const std::string& keys, GraphSetup setup = {}) : bench(keys, setup) {
        bench.HandMadePlot({{7, 1.0f}});
        view = MakeColumnView(bench.program, 7);
        before = bench.pc.frame().pixels();
    }

    // The callbacks hold a pointer to this rig, so the rig must outlive the walk, while points and
    // moveTo are copied into the test. Each find carries moveTo, and the default of 0 leaves the
    // walk going on column by column.
    ColumnWalk Walk(std::vector<int> points, int moveTo = 0) {
        ColumnWalk walk;
        const int s = bench.program.profile.pixelStep;
        // One step is left out at each end, so a test that reads both neighbours of j stays on the
        // axis: 20 + 1 = 21 up to 620 - 1 = 619.
        walk.firstColumn = kFirstColumn + s;
        walk.lastColumn = kLastColumn - s;
        walk.drawCursor = [this](int j) { DrawScanCursor(bench.program, view, j); };
        walk.showX = [this](int j) { shown.push_back(j); };
        // The column is noted before the points are searched, so a column that stops the walk is
        // in the list too.
        walk.test = [this, points, moveTo](int j) {
            tested.push_back(j);
            for (int p : points)
                if (p == j) return ColumnFind{true, moveTo};
            return ColumnFind{};
        };
        walk.afterPause = [this](int j) { paused.push_back(j); };
        return walk;
    }

    // False means that the walk was broken off, or that the bench run itself failed, in which case
    // the flag was never set.
    bool Run(const ColumnWalk& walk) {
        bool complete = false;
        EXPECT_TRUE(bench.Run([&] { complete = WalkColumns(bench.program, walk); }));
        return complete;
    }

    // True when the pixel column under virtual column j differs from the graph before the walk.
    bool Marked(int j) const {
        // The division drops the remainder, so with an x scale of 2 the columns 100 and 101 share
        // pixel column 50.
        const auto& p = bench.pc.frame();
        const int x = j / static_cast<int>(bench.program.profile.xScale);
        for (int y = 0; y < p.height(); ++y)
            if (p.Pixel(x, y) != before[static_cast<std::size_t>(y * p.width() + x)]) return true;
        return false;
    }

    GraphBench bench;
    ColumnView view;
    std::vector<std::uint8_t> before;
    std::vector<int> tested, shown, paused;
};

TEST(ColumnWalk, PausesAtEachPointAndLeavesOnlyTheirCursors) {
    WalkRig rig("xc");  // any other key at the pause is ignored
    ASSERT_TRUE(rig.Run(rig.Walk({100})));
    EXPECT_EQ(rig.tested.size(), 599u);
    EXPECT_EQ(rig.tested.front(), 21);
    EXPECT_EQ(rig.tested.back(), 619);
    EXPECT_EQ(rig.shown, rig.tested);
    EXPECT_EQ(rig.paused, std::vector<int>{100});
    EXPECT_TRUE(rig.Marked(100));
    // The neighbours show that a cursor is taken away again when no point is found at its column.
    EXPECT_FALSE(rig.Marked(99));
    EXPECT_FALSE(rig.Marked(101));
    EXPECT_EQ(rig.bench.pc.beepCount(), 1);
    EXPECT_EQ(rig.bench.program.study.studyOutcome, StudyOutcome::kDone);
}

TEST(ColumnWalk, MAtThePauseStopsAtOnce) {
    WalkRig rig("m");
    EXPECT_FALSE(rig.Run(rig.Walk({100, 200})));
    EXPECT_EQ(rig.tested.back(), 100);
    // afterPause belongs to going on, so M skips it, yet the cursor of the point stays on the
    // screen.
    EXPECT_TRUE(rig.paused.empty());
    EXPECT_EQ(rig.bench.program.study.studyOutcome, StudyOutcome::kBackToMenu);
    EXPECT_TRUE(rig.Marked(100));
}

TEST(ColumnWalk, EscOpensThePromptAndCGoesOnWithTheSameColumn) {
    WalkRig rig("{POLLS 10}{ESC}c");
    ASSERT_TRUE(rig.Run(rig.Walk({})));
    EXPECT_EQ(rig.tested.size(), 599u) << "no column is skipped";
    // No point was given, so this one beep comes from the ESC prompt.
    EXPECT_EQ(rig.bench.pc.beepCount(), 1);
    for (int j = 21; j <= 619; ++j) ASSERT_FALSE(rig.Marked(j)) << j;
}

TEST(ColumnWalk, EscThenMStopsBeforeTheColumnIsTested) {
    WalkRig rig("{POLLS 10}{ESC}m");
    EXPECT_FALSE(rig.Run(rig.Walk({})));
    EXPECT_LT(rig.tested.size(), 20u);
    // Equal counts mean that the column where ESC was seen was neither shown nor tested.
    EXPECT_EQ(rig.shown.size(), rig.tested.size()) << "x is shown after the look for ESC";
}

TEST(ColumnWalk, ATestThatReadsAheadMovesTheWalkOn) {
    WalkRig rig("c");
    ASSERT_TRUE(rig.Run(rig.Walk({100}, 150)));
    auto at = std::find(rig.tested.begin(), rig.tested.end(), 100);
    ASSERT_NE(at, rig.tested.end());
    // The walk resumes one step after moveTo, 150 + 1, so columns 101 to 150 are never tested.
    EXPECT_EQ(*(at + 1), 151);
}

TEST(ColumnWalk, StepsByThePixelStepInTheFourColourMode) {
    WalkRig rig("", GraphSetup{Adapter::Cga, "C"});
    ASSERT_EQ(rig.bench.program.profile.pixelStep, 2);
    ASSERT_TRUE(rig.Run(rig.Walk({})));
    EXPECT_EQ(rig.tested.front(), 22);
    EXPECT_EQ(rig.tested.back(), 618);
    // From 22 to 618 in twos is 596 / 2 + 1 = 299 columns.
    EXPECT_EQ(rig.tested.size(), 299u);
}

}  // namespace
}  // namespace curvarium
