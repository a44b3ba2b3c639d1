#include <gtest/gtest.h>

#include "expr/compiler.h"
#include "graph/graph_save.h"
#include "graph/plot_engine.h"
#include "graph_test_support.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

// A function without image anywhere: a negative base to a fractional power.
constexpr const char* kNowhereDefined = "(-1-X^2)^.5";

std::string LastRow(const std::string& shot) {
    std::string text = shot;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

std::vector<int> MarkedColumns(const Program& p, int slot, char mark) {
    std::vector<int> columns;
    for (int c = kFirstColumn; c <= kLastColumn; ++c)
        if (p.columns.flags.at(slot, c) == mark) columns.push_back(c);
    return columns;
}

// What the main key loop does when ESC on the menu screen brings an interrupted plot back.
void ResumeAsTheKeyLoopDoes(Program& p) {
    SetGraphicsMode(p);
    RestoreGraph(p);
    p.plot.currentText = p.params.fieldText[static_cast<std::size_t>(p.plot.currentSlot)];
    p.pc.Locate(1, 1);
    p.pc.Print(p.plot.currentText);
    CompileExpression(p, p.plot.currentText);
    p.evalStatus = status::kEvaluating;
    ContinuePlot(p);
}

struct StepCase {
    Adapter adapter;
    const char* letter;
    int step;
    int columns;
};

class PlottedColumns : public ::testing::TestWithParam<StepCase> {};

TEST_P(PlottedColumns, AreEveryStepFromTwentyToSixHundredTwenty) {
    const StepCase& c = GetParam();
    GraphBench b("{SHOT line}M", GraphSetup{c.adapter, c.letter});
    ASSERT_EQ(b.program.profile.pixelStep, c.step);
    b.SetFunction(7, kNowhereDefined);
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));

    const std::vector<int> marked = MarkedColumns(b.program, 7, 'N');
    ASSERT_EQ(static_cast<int>(marked.size()), c.columns);
    for (std::size_t i = 0; i < marked.size(); ++i)
        EXPECT_EQ(marked[i], kFirstColumn + static_cast<int>(i) * c.step);
    EXPECT_EQ(b.program.plot.graphState, 2.0f);
    EXPECT_EQ(b.program.plot.plottedCount, 1.0f);
    EXPECT_EQ(b.program.plot.plotColumn, 620.0f);
    EXPECT_EQ(LastRow(b.host.shots().at("line")), "Menú anterior, Imprimir, otras Opciones");
    EXPECT_EQ(b.pc.beepCount(), 1) << "the beep at the end of the function";
    EXPECT_EQ(b.program.params.drawnText[7], kNowhereDefined);
}

INSTANTIATE_TEST_SUITE_P(Steps, PlottedColumns,
                         ::testing::Values(StepCase{Adapter::Vga, "", 1, 601},
                                           StepCase{Adapter::Ega, "R", 2, 301},
                                           StepCase{Adapter::Cga, "", 2, 301},
                                           StepCase{Adapter::Cga, "R", 4, 151}));

TEST(StartPlot, WithEverySlotEmptyOpensTheStudyMenuOverTheBareAxes) {
    GraphBench b("{SHOT line}M");
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    EXPECT_EQ(b.program.plot.plottedCount, 0.0f);
    EXPECT_EQ(b.program.plot.graphState, 2.0f);
    EXPECT_EQ(LastRow(b.host.shots().at("line")), "Menú anterior, Imprimir");
    EXPECT_EQ(b.pc.beepCount(), 0);
    int ink = 0;
    for (std::uint8_t px : b.pc.frame().pixels()) ink += px != 0 && px != 14;
    EXPECT_LT(ink, 640 * 16) << "only the axes and the status line";
}

TEST(StartPlot, EmptiesTheTablesOfTheLastPlot) {
    GraphBench b("M");
    b.program.columns.values.at(9, 300) = 5;
    b.program.columns.flags.at(9, 300) = 'A';
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    EXPECT_EQ(b.program.columns.values.at(9, 300), 0.0f);
    EXPECT_EQ(b.program.columns.flags.at(9, 300), ' ');
}

TEST(StartPlot, EscThenMLeavesTheInterruptedPlotAndEscOnTheMenuResumesIt) {
    for (const char* letter : {"", "M"}) {
        // The ESC arrives while column 30 is processed (one keyboard poll per column).
        GraphBench b("{POLLS 11}{ESC}{SHOT asked}M{SHOT studies}M",
                     GraphSetup{Adapter::Vga, letter});
        Program& p = b.program;
        b.SetFunction(8, kNowhereDefined);
        b.SetFunction(10, kNowhereDefined);
        ASSERT_TRUE(b.Run([&] { StartPlot(p); }));
        EXPECT_EQ(p.plot.graphState, 1.0f) << letter;
        EXPECT_EQ(p.plot.currentSlot, 8);
        EXPECT_EQ(p.plot.plotColumn, 30.0f);
        EXPECT_EQ(MarkedColumns(p, 8, 'N').size(), 11u);
        const std::string asked = LastRow(b.host.shots().at("asked"));
        EXPECT_EQ(asked.substr(0, 27), "f(  -7.250)=NO TIENE IMAGEN");
        EXPECT_TRUE(asked.ends_with("|Continúa Menú")) << asked;
        EXPECT_EQ(b.pc.beepCount(), 1);

        ASSERT_TRUE(b.Run([&] { ResumeAsTheKeyLoopDoes(p); }));
        EXPECT_EQ(p.plot.graphState, 2.0f);
        EXPECT_EQ(MarkedColumns(p, 8, 'N').size(), 601u);
        EXPECT_EQ(MarkedColumns(p, 10, 'N').size(), 601u);
        EXPECT_EQ(p.plot.plottedCount, 2.0f);
        EXPECT_EQ(LastRow(b.host.shots().at("studies")), "Menú anterior, Imprimir , Cortes, áRea");
    }
}

TEST(StartPlot, EscThenCGoesOnAndOtherKeysAreIgnored) {
    GraphBench b("{POLLS 5}x{POLLS 100}{ESC}{SHOT asked}c{SHOT line}M");
    Program& p = b.program;
    b.SetFunction(7, kNowhereDefined);
    ASSERT_TRUE(b.Run([&] { StartPlot(p); }));
    EXPECT_EQ(p.plot.graphState, 2.0f);
    EXPECT_EQ(MarkedColumns(p, 7, 'N').size(), 601u);
    EXPECT_EQ(LastRow(b.host.shots().at("line")), "Menú anterior, Imprimir, otras Opciones");
    EXPECT_EQ(b.pc.beepCount(), 2) << "the prompt and the end of the function";
}

TEST(StartPlot, PacesEachColumnByTheSweepDuration) {
    GraphBench b("M");
    b.program.sweepDurationMs = 601;
    b.SetFunction(7, kNowhereDefined);
    b.SetFunction(9, kNowhereDefined);
    const std::uint64_t before = b.pc.NowMs();
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    EXPECT_EQ(b.pc.NowMs() - before, 2 * 601u) << "one sweep duration per function";
}

}  // namespace
}  // namespace curvarium
