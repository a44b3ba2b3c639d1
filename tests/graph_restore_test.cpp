#include <gtest/gtest.h>

#include <cmath>

#include "graph/axes.h"
#include "graph/graph_save.h"
#include "graph_test_support.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

// The VGA pixel row of a world value with the default axes.
int VgaRow(float y) {
    return static_cast<int>(std::lround((200 - y * 40) / 0.8333333));
}

TEST(RestoreGraph, PutsTheSavedStripsBackExactly) {
    for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
        for (const char* letter : {"", "2"}) {
            if (adapter != Adapter::Cga && letter[0] == '2') continue;
            GraphBench b("", GraphSetup{adapter, letter});
            Program& p = b.program;
            b.HandMadePlot({{7, 1}});
            p.plane.plotColour = 9;
            DrawVirtualLine(p, 30, 30, 610, 370);  // something that only the saved image holds
            b.pc.Locate(p.profile.textRows, 1);
            b.pc.Print("f(  +1.000)=");
            SaveGraph(p);
            const auto saved = b.pc.frame().pixels();

            SetGraphicsMode(p);  // clears the screen, as a return from the text screens does
            RestoreGraph(p);
            EXPECT_EQ(b.pc.frame().pixels(), saved) << p.profile.graphicsMode;
        }
    }
}

TEST(RestoreGraph, WithTheLetterMRedrawsFromTheTablesWithoutTheFirstAndLastStep) {
    GraphBench b("", GraphSetup{Adapter::Vga, "M"});
    Program& p = b.program;
    ASSERT_FALSE(p.options.screenSaveEnabled);
    b.HandMadePlot({{7, 1}, {9, -1}});
    b.pc.ClearScreen();
    RestoreGraph(p);

    EXPECT_EQ(b.Pixel(320, 240), 14) << "axes drawn";
    const int row7 = VgaRow(1), row9 = VgaRow(-1);
    EXPECT_EQ(b.Pixel(20, row7), 0) << "no segment into column 20 + step";
    EXPECT_EQ(b.Pixel(21, row7), 9);
    EXPECT_EQ(b.Pixel(619, row7), 9);
    EXPECT_EQ(b.Pixel(620, row7), 0) << "no segment from 620 - step to 620";
    EXPECT_EQ(b.Pixel(400, row9), 10) << "the second non-empty slot in the second colour";
    EXPECT_EQ(p.plane.plotColour, 10) << "left at the colour of the last function drawn";
}

TEST(RestoreGraph, RedrawOfAnInterruptedPlotStopsAtTheColumnReached) {
    GraphBench b("", GraphSetup{Adapter::Vga, "", /*lowMemory=*/true});
    Program& p = b.program;
    ASSERT_FALSE(p.options.screenSaveEnabled);
    b.HandMadePlot({{7, 1}, {8, -1}, {11, 2}}, /*graphState=*/1, /*plotColumn=*/300);
    p.plot.plottedCount = 2;  // J was not started
    RestoreGraph(p);
    EXPECT_EQ(b.Pixel(619, VgaRow(1)), 9) << "the finished function in full";
    EXPECT_EQ(b.Pixel(300, VgaRow(-1)), 10);
    EXPECT_EQ(b.Pixel(301, VgaRow(-1)), 0) << "the interrupted function up to its column";
    EXPECT_EQ(b.Pixel(400, VgaRow(2)), 0) << "the function not started is not drawn";
}

TEST(RestoreGraph, RedrawBreaksAtColumnsWithoutImageAndLetsSteepSegmentsReachTheEdge) {
    GraphBench b("", GraphSetup{Adapter::Vga, "M"});
    Program& p = b.program;
    b.HandMadePlot({{7, 0.5f}});
    for (int c = 321; c <= 620; ++c) p.columns.values.at(7, c) = 10;  // far above the band
    p.columns.flags.at(7, 200) = 'N';
    RestoreGraph(p);
    const int row = VgaRow(0.5f);
    EXPECT_EQ(b.Pixel(199, row), 9);
    EXPECT_EQ(b.Pixel(200, row), 0) << "no segment into or out of a column without image";
    EXPECT_EQ(b.Pixel(201, row), 9);
    // The segment from column 320 (inside) to 321 (far above) is drawn whole, up to the screen
    // edge, where the live plot stops at the band's top.
    int inkAboveBand = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 318; x <= 322; ++x) inkAboveBand += b.Pixel(x, y) == 9;
    EXPECT_GT(inkAboveBand, 0);
    EXPECT_EQ(b.Pixel(500, 0), 0) << "segments with both ends outside the band are not drawn";
}

TEST(RestoreGraph, RedrawUsesTheStepOfTheProfile) {
    GraphBench b("", GraphSetup{Adapter::Cga, "", true});
    Program& p = b.program;
    ASSERT_EQ(p.profile.pixelStep, 2);
    b.HandMadePlot({{7, 1}});
    RestoreGraph(p);
    // Virtual row 160 is pixel row 80; columns 22..618 are pixels 11..309.
    EXPECT_EQ(b.Pixel(10, 80), 0);
    EXPECT_EQ(b.Pixel(11, 80), 1);
    EXPECT_EQ(b.Pixel(309, 80), 1);
    EXPECT_EQ(b.Pixel(310, 80), 0);
}

}  // namespace
}  // namespace curvarium
