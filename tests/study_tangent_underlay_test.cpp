// Putting back the pieces under the moving tangent leaves the screen, by the time the next column
// has written its status row, exactly as putting back the whole band would: compared on the same
// drawing, pixel by pixel and cell by cell. The lines are drawn from their pixel lists on one
// side and as lines on the other.

#include <gtest/gtest.h>

#include <array>

#include "graph/axes.h"
#include "graph/readout.h"
#include "graph_test_support.h"
#include "study/study_lines.h"
#include "study/tangent.h"
#include "study/tangent_underlay.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

struct UnderlayCase {
    const char* name;
    Adapter adapter;
    int column;
    float value;  // the curve's value at the column
    float slope;
    const char* slopeText = " 3.25 ";  // the slope as the walk writes it, from column 13
    bool pause = false;                // the pause prompt shown and erased while the tangent is up
    const char* aside = nullptr;       // written from column 1 while the tangent is up
};

// A graph with something under every part of the band: a curve, crossing lines (one through the
// status row), a title and a status row.
void Scene(GraphBench& b) {
    Program& p = b.program;
    b.HandMadePlot({{7, 0.5f}});
    p.plane.plotColour = 9;
    DrawVirtualLine(p, 20, 30, 620, 380);
    DrawVirtualLine(p, 20, 390, 620, 10);
    DrawVirtualLine(p, 20, 396, 620, 394);
    PrintOnStatusRow(p, 1, "x=-1.25    y'= 12.5 ");
    b.pc.Locate(1, 1);
    b.pc.Print("Funci\xA2n derivada");
}

// The status row after the save, as the walk writes it: "y'=" before the lines, the slope after
// them, and perhaps the pause prompt or a text left of the cells the next column rewrites.
void WriteSlope(GraphBench& b, const UnderlayCase& c) {
    PrintOnStatusRow(b.program, 13, std::string(c.slopeText) + std::string(16, ' '));
    if (c.aside) PrintOnStatusRow(b.program, 1, c.aside);
    if (!c.pause) return;
    PrintOnStatusRow(b.program, 66, Cp437("|Continúa Menú"));
    PrintOnStatusRow(b.program, 66, std::string(15, ' '));
}

// The start of the next column, before anything waits for a key again.
void NextColumn(GraphBench& b) {
    PrintOnStatusRow(b.program, 13, std::string(25, ' '));
    PrintOnStatusRow(b.program, 3, "-1.225    ");
}

class TangentUnderlayRestore : public ::testing::TestWithParam<UnderlayCase> {};

TEST_P(TangentUnderlayRestore, MatchesPuttingBackTheWholeBand) {
    const UnderlayCase& c = GetParam();
    GraphBench whole("", GraphSetup{c.adapter});
    GraphBench pieces("", GraphSetup{c.adapter});
    Scene(whole);
    Scene(pieces);
    const auto before = whole.pc.frame().pixels();

    const TangentBand band = TangentBandAt(whole.program, c.column);
    ASSERT_TRUE(SaveTangentBand(whole.program, band));
    {
        Program& p = whole.program;
        const ColumnView view = MakeColumnView(p, 7);
        const auto column = static_cast<float>(c.column);
        PrintOnStatusRow(p, 10, "y'=");
        DrawStudyVirtualLine(p, column, VirtualRow(view, c.value), column, view.originY);
        DrawTangent(p, view, c.column,
                    TangentHeights(WorldX(view, column), c.value, c.slope, TangentHalfWidth(view)));
        WriteSlope(whole, c);
    }
    RestoreTangentBand(whole.program, band);
    NextColumn(whole);

    Program& p = pieces.program;
    const ColumnView view = MakeColumnView(p, 7);
    const auto column = static_cast<float>(c.column);
    const TangentEnds ends =
        TangentHeights(WorldX(view, column), c.value, c.slope, TangentHalfWidth(view));
    const VirtualSegment t = TangentSegment(view, c.column, ends);
    const float xs = p.profile.xScale, ys = p.profile.yScale;
    const std::array<PixelSegment, 2> drawn = {{
        {column / xs, VirtualRow(view, c.value) / ys, column / xs, view.originY / ys},
        {t.x1 / xs, t.y1 / ys, t.x2 / xs, t.y2 / ys},
    }};
    TangentUnderlay underlay;
    underlay.Save(p, TangentBandAt(p, c.column), drawn);
    PrintOnStatusRow(p, 10, "y'=");
    underlay.Draw(p, 12);
    WriteSlope(pieces, c);
    EXPECT_NE(pieces.pc.frame().pixels(), before) << "the drawing shows";
    ASSERT_TRUE(underlay.Restore(p, {3, 37}));
    NextColumn(pieces);

    EXPECT_TRUE(pieces.pc.frame().pixels() == whole.pc.frame().pixels());
    for (int row = 1; row <= p.profile.textRows; ++row)
        EXPECT_EQ(pieces.Row(row), whole.Row(row)) << row;
    EXPECT_FALSE(underlay.Restore(p, {3, 37})) << "nothing is left to put back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TangentUnderlayRestore,
    ::testing::Values(UnderlayCase{"flat", Adapter::Vga, 320, 0.5f, 0},
                      UnderlayCase{"gentle", Adapter::Vga, 300, 1, 0.3f},
                      UnderlayCase{"steep", Adapter::Vga, 400, -2, -7.9f},
                      UnderlayCase{"farOffTheScreen", Adapter::Vga, 330, 3.9f, 60},
                      UnderlayCase{"curveAboveTheWindow", Adapter::Vga, 250, 9, 2},
                      UnderlayCase{"leftEdge", Adapter::Vga, 40, 1, -1},
                      UnderlayCase{"rightEdge", Adapter::Vga, 600, -1, 1.5f},
                      UnderlayCase{"ega", Adapter::Ega, 360, 2, 3},
                      UnderlayCase{"cga320", Adapter::Cga, 322, 1, 2.5f},
                      UnderlayCase{"cga320Edge", Adapter::Cga, 610, -3, -0.5f},
                      UnderlayCase{"longSlope", Adapter::Vga, 330, 1, 0.2f, "-123.4567890 "},
                      UnderlayCase{"pauseUnderTheBand", Adapter::Vga, 560, 1, 0.2f, " 3.25 ", true},
                      UnderlayCase{"pauseElsewhere", Adapter::Vga, 200, 1, 0.2f, " 3.25 ", true},
                      UnderlayCase{"cga320Pause", Adapter::Cga, 600, 1, 0.2f, " 3.25 ", true},
                      UnderlayCase{"leftOfTheSlope", Adapter::Vga, 40, 1, -1, " 3.25 ", false,
                                   "  "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curvarium
