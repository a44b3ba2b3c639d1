/*
 * Plots functions in groups of four, then checks the value and flag tables left behind against a
 * separate evaluation of the same text at each column's x. The check rebuilds x from the plane and
 * parameters in the program, so it runs after the plot and before either changes. It also compiles
 * its text, which replaces the current expression. The last test breaks off a plot, compiles
 * something else, resumes and applies the same check.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "graph/graph_save.h"
#include "graph/plot_engine.h"
#include "graph_test_support.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

// Functions with and without image, faults of every kind among the columns.
constexpr const char* kFunctions[] = {"1/X",         "SEN(X)/X", "LN(X)",    "TAN(X)*X^3",
                                      "(-1-X^2)^.5", "ASE(X/4)", "ALO(X*6)", "EXP(X^2)"};

// The tables must hold what EvaluateExpression gives column by column, with the status protocol.
void ExpectTablesMatchOneXEvaluation(Program& p, int slot, const char* text) {
    CompileExpression(p, text);
    const float step = static_cast<float>(p.profile.pixelStep);
    for (float column = kFirstColumn; column <= kLastColumn; column = column + step) {
        // The order matters: each step rounds to a float, and dividing first could change the last
        // bit of x and so of y. With origin 320, unit 1 and spacing 40, column 360 gives 40 * 1 /
        // 40 = 1.
        float offset = column - p.plane.originX;
        offset = offset * p.params.xUnit;
        const float x = offset / p.plane.unitSpacingX;
        float y = 0;
        // Set anew for each column, because a status left by a fault would make the next column
        // look faulty too.
        p.evalStatus = status::kEvaluating;
        EvaluateExpression(p, x, y);
        const int c = static_cast<int>(column);
        if (p.evalStatus == status::kEvaluating) {
            ASSERT_EQ(p.columns.flags.at(slot, c), ' ') << text << " at column " << c;
            // Comparing bits tells -0 from +0 and lets a NaN equal itself.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(p.columns.values.at(slot, c)),
                      std::bit_cast<std::uint32_t>(y))
                << text << " at column " << c;
        } else {
            ASSERT_EQ(p.columns.flags.at(slot, c), 'N') << text << " at column " << c;
            ASSERT_EQ(p.columns.values.at(slot, c), 0.0f) << text << " at column " << c;
        }
    }
    p.evalStatus = status::kOk;
}

class BatchedPlot : public ::testing::TestWithParam<GraphSetup> {};

TEST_P(BatchedPlot, GivesTheTablesOfOneEvaluationPerColumn) {
    for (std::size_t first = 0; first < std::size(kFunctions); first += 4) {
        GraphBench b("M", GetParam());
        for (int k = 0; k < 4; ++k)
            b.SetFunction(7 + k, kFunctions[first + static_cast<std::size_t>(k)]);
        b.SetFunction(11, "");
        ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
        for (int k = 0; k < 4; ++k)
            ExpectTablesMatchOneXEvaluation(b.program, 7 + k,
                                            kFunctions[first + static_cast<std::size_t>(k)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, BatchedPlot,
                         ::testing::Values(GraphSetup{Adapter::Vga, ""},
                                           GraphSetup{Adapter::Ega, "R"},
                                           GraphSetup{Adapter::Cga, "R"}));

// Between an interruption and the resumption the menu may compile other texts (the calculator):
// the columns after the resumption come from the function being plotted.
TEST(BatchedPlot, ResumesWithTheFunctionBeingPlotted) {
    GraphBench b("{POLLS 11}{ESC}MM");
    Program& p = b.program;
    b.SetFunction(7, "1/(X-1)");
    ASSERT_TRUE(b.Run([&] { StartPlot(p); }));
    ASSERT_EQ(p.plot.graphState, 1.0f);
    ASSERT_EQ(p.plot.plotColumn, 30.0f);

    CompileExpression(p, "X*1000");  // another expression is the current one now
    SetGraphicsMode(p);
    RestoreGraph(p);
    // The plotted text is compiled again before ContinuePlot; the final check covers the columns
    // from before the break as well as those after it.
    p.plot.currentText = p.params.fieldText[7];
    CompileExpression(p, p.plot.currentText);
    p.evalStatus = status::kEvaluating;
    ASSERT_TRUE(b.Run([&] { ContinuePlot(p); }));
    EXPECT_EQ(p.plot.graphState, 2.0f);
    ExpectTablesMatchOneXEvaluation(p, 7, "1/(X-1)");
}

}  // namespace
}  // namespace curvarium
