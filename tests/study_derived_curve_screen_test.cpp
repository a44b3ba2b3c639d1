// The derived curve's own screen, drawn from hand-made result lists.

#include <gtest/gtest.h>

#include <cmath>

#include "graph_test_support.h"
#include "study/derived_curve_screen.h"

namespace curvarium {
namespace {

using testing::GraphBench;

// The virtual rows of a segment's two ends, and whether it is to be drawn.
struct SegmentCase {
    float vp;
    float vc;
    bool shown;
};

class DerivedSegment : public ::testing::TestWithParam<SegmentCase> {};

// The plane runs from row 0 to row 400, both included, and one end on it is enough. With both ends
// off it the segment is left out, even when they lie on opposite sides and the line would cross
// the window, as from -40 to 440.
TEST_P(DerivedSegment, IsDrawnUnlessBothEndsLeaveThePlane) {
    const SegmentCase& c = GetParam();
    EXPECT_EQ(DerivedSegmentShown(c.vp, c.vc), c.shown) << c.vp << " " << c.vc;
}

INSTANTIATE_TEST_SUITE_P(Rows, DerivedSegment,
                         ::testing::Values(SegmentCase{100, 300, true}, SegmentCase{0, 400, true},
                                           SegmentCase{-1, 0, true}, SegmentCase{400, 401, true},
                                           SegmentCase{-5, 200, true}, SegmentCase{200, 900, true},
                                           SegmentCase{-1, -3, false},
                                           SegmentCase{401, 2000, false},
                                           SegmentCase{-40, 440, false},
                                           SegmentCase{440, -0.5f, false}));

// Turns a virtual row into the nearest VGA pixel row by dividing by the y scale: 200 becomes 240
// and 160 becomes 192.
int VgaRow(float virtualRow) {
    return static_cast<int>(std::lround(virtualRow / 0.8333333f));
}

// Counts the pixels of colour 12 from fromRow to toRow, both included; each comparison adds 0 or
// 1.
int StudyPixelsInColumn(const GraphBench& b, int x, int fromRow, int toRow) {
    int n = 0;
    for (int y = fromRow; y <= toRow; ++y) n += b.Pixel(x, y) == 12;
    return n;
}

// A curve that jumps across the whole window between two columns (from 6 above to 6 below the
// axis, virtual rows -40 and 440) draws no line down the screen there; a segment with one end
// inside is drawn to the screen's edge; a column marked "N" breaks the curve on both sides.
TEST(DerivedCurveScreen, DrawsTheKeptCurveWithItsGapsAndLeavesJumpsAcrossTheWindow) {
    GraphBench b("C");
    Program& p = b.program;
    b.HandMadePlot({{7, 0}});
    p.study.activeSlots[1] = 7;
    p.study.studyOption = "F";
    // The whole list is set to 0 with a blank mark first, so that only the columns changed below
    // can shape the curve.
    for (int j = kFirstColumn; j <= kLastColumn; ++j) {
        p.results.y(j) = 0;
        p.results.mark(j) = ' ';
    }
    for (int j = 380; j <= 400; ++j) p.results.y(j) = 6;
    for (int j = 401; j <= 420; ++j) p.results.y(j) = -6;
    p.results.y(500) = 1;
    // A value of 100 is virtual row 200 - 4000 = -3800, far above the screen, while its neighbour
    // at 1 is on row 160.
    p.results.y(501) = 100;
    p.results.y(300) = 3;
    p.results.mark(300) = 'N';
    p.pc.Locate(1, 1);
    ASSERT_TRUE(b.Run([&] { DerivedCurveScreen(p); }));

    EXPECT_EQ(p.study.studyOutcome, StudyOutcome::kDone);
    EXPECT_EQ(b.RowText(1), "Función derivada");
    const int top = 0, bottom = p.profile.maxPixelY;
    EXPECT_EQ(StudyPixelsInColumn(b, 400, top, bottom), 0) << "the jump is not drawn";
    EXPECT_EQ(StudyPixelsInColumn(b, 401, top, bottom), 0);
    // The segment climbs from pixel row 240 at column 379 to -48 at column 380. Half of those 288
    // rows, 144, fall to column 379, so 100 leaves some slack.
    EXPECT_GT(StudyPixelsInColumn(b, 379, top, VgaRow(200)), 100) << "into the window from 6";
    // The two columns are added because where the steep line changes from one to the other does
    // not matter. Rows 0 to 192 hold 193 pixels at most.
    EXPECT_GT(StudyPixelsInColumn(b, 500, top, VgaRow(160)) +
                  StudyPixelsInColumn(b, 501, top, VgaRow(160)),
              150)
        << "from 1 off the top edge";
    EXPECT_EQ(b.Pixel(250, VgaRow(200)), 12) << "the curve at 0";
    EXPECT_EQ(StudyPixelsInColumn(b, 300, top, bottom), 0) << "nothing at the gap";
    // A segment towards 3 would climb to virtual row 80, well above row 190, so any colour here
    // would betray it. Row 190 also keeps the curve at 0 out of the count.
    for (int x = 299; x <= 301; ++x)
        EXPECT_EQ(StudyPixelsInColumn(b, x, top, VgaRow(190)), 0)
            << "no segment towards 3 at " << x;
    EXPECT_EQ(b.Pixel(299, VgaRow(200)), 12) << "the curve ends at the column before the gap";
    EXPECT_EQ(b.Pixel(301, VgaRow(200)), 12) << "and starts again with the segment 301 to 302";
}

TEST(DerivedCurveScreen, MAtThePauseLeavesTheScreenAsItWas) {
    GraphBench b("M");
    Program& p = b.program;
    b.HandMadePlot({{7, 1}});
    p.study.activeSlots[1] = 7;
    p.study.studyOption = "G";
    // This must be a copy: a reference would compare the frame with itself at the end.
    const auto before = b.pc.frame().pixels();
    ASSERT_TRUE(b.Run([&] { DerivedCurveScreen(p); }));
    EXPECT_EQ(p.study.studyOutcome, StudyOutcome::kBackToMenu);
    EXPECT_TRUE(b.pc.frame().pixels() == before);
}

}  // namespace
}  // namespace curvarium
