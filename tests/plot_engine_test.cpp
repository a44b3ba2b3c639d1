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
    // Newlines at the end are removed first, otherwise the search below would find the last of
    // them and return an empty string.
    std::string text = shot;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // If no newline is left, rfind gives npos and npos + 1 wraps to 0, so a single-row text comes
    // back whole.
    return text.substr(text.rfind('\n') + 1);
}

// Looks at every column from first to last, not just those of the current pixel step, so a mark on
// a column the sweep should have skipped shows up too. The result is in ascending order and can be
// compared with an exact list.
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
    // The text of the interrupted slot is fetched before it is printed and compiled, because both
    // steps below read currentText. With the text of another slot the sweep would go on with the
    // wrong function.
    p.plot.currentText = p.params.fieldText[static_cast<std::size_t>(p.plot.currentSlot)];
    p.pc.Locate(1, 1);
    p.pc.Print(p.plot.currentText);
    CompileExpression(p, p.plot.currentText);
    p.evalStatus = status::kEvaluating;
    ContinuePlot(p);
}

// The letter is handed to GraphSetup and, together with the adapter, decides the step. The number
// of columns is 600 / step + 1, as both ends are plotted: step 4 gives 151.
struct StepCase {
    Adapter adapter;
    const char* letter;
    int step;
    int columns;
};

class PlottedColumns : public ::testing::TestWithParam<StepCase> {};

// The function has no image at any x, so each column the sweep visits leaves an 'N' and the marks
// show exactly where it went. With step 4 mark i must be at 20 + 4 * i, and mark 150 at column
// 620.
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

// With no function there is nothing to sweep: no beep sounds, the count stays 0 and the menu
// offers only M and I, yet the graph still counts as finished.
TEST(StartPlot, WithEverySlotEmptyOpensTheStudyMenuOverTheBareAxes) {
    GraphBench b("{SHOT line}M");
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    EXPECT_EQ(b.program.plot.plottedCount, 0.0f);
    EXPECT_EQ(b.program.plot.graphState, 2.0f);
    EXPECT_EQ(LastRow(b.host.shots().at("line")), "Menú anterior, Imprimir");
    EXPECT_EQ(b.pc.beepCount(), 0);
    int ink = 0;
    // Counts pixels that are neither background (0) nor axes (14). The limit below is the area of
    // one text row, 640 by 16 pixels, so a status line fits but a filled area elsewhere would not.
    for (std::uint8_t px : b.pc.frame().pixels()) ink += px != 0 && px != 14;
    EXPECT_LT(ink, 640 * 16) << "only the axes and the status line";
}

// Slot 9 holds no function here, so the sweep itself never writes to it. The old value and mark
// can only go if the tables are emptied as a whole, to 0 and a blank.
TEST(StartPlot, EmptiesTheTablesOfTheLastPlot) {
    GraphBench b("M");
    b.program.columns.values.at(9, 300) = 5;
    b.program.columns.flags.at(9, 300) = 'A';
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    EXPECT_EQ(b.program.columns.values.at(9, 300), 0.0f);
    EXPECT_EQ(b.program.columns.flags.at(9, 300), ' ');
}

// Eleven polls cover columns 20 to 30, and column 30 is x = (30 - 320) / 40 = -7.25, the number in
// the prompt. The first M answers that prompt and ends the first Run; the keys after it serve the
// resumed plot.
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
        // The 11 marks from before the stop plus 590 new ones. A resume that emptied the tables or
        // began at the wrong column would miss some.
        EXPECT_EQ(MarkedColumns(p, 8, 'N').size(), 601u);
        EXPECT_EQ(MarkedColumns(p, 10, 'N').size(), 601u);
        EXPECT_EQ(p.plot.plottedCount, 2.0f);
        EXPECT_EQ(LastRow(b.host.shots().at("studies")), "Menú anterior, Imprimir , Cortes, áRea");
    }
}

// A host that, like the page's, needs a call only at every 64th keyboard poll, and has an ESC
// for the program at poll 150: the plot runs up to its turns without calling it, and the ESC
// still stops the plot at the column of that poll (one poll per column from column 20 on).
class TurnTakingHost : public Host {
  public:
    explicit TurnTakingHost(const Program& program) : program_(program) {}
    void Poll(Pc& pc) override {
        ++calls;
        if (pc.pollCount() == kEscAt) pc.PushKey(Key::Char(ch::kEsc));
        const std::uint64_t turn = (pc.pollCount() / 64 + 1) * 64;
        pc.SetQuietUntilPoll((pc.pollCount() < kEscAt ? std::min(turn, kEscAt) : turn) - 1);
    }
    void Wait(Pc& pc, std::optional<std::uint64_t>) override {
        if (escColumn != 0) throw RunEnded(0);  // the study menu: the plot is done
        escColumn = program_.plot.plotColumn;
        pc.PushKey(Key::Char('C'));
    }
    std::uint64_t NowMs() override { return 0; }
    void Beep(Pc&) override {}
    void Delay(Pc&, double) override {}

    static constexpr std::uint64_t kEscAt = 150;
    int calls = 0;
    float escColumn = 0;

  private:
    const Program& program_;
};

TEST(StartPlot, RunsToTheHostsTurnsWithoutCallingItAndStopsAtTheSameColumn) {
    GraphBench b("");
    TurnTakingHost host(b.program);
    b.pc.AttachHost(&host);
    b.SetFunction(7, kNowhereDefined);
    b.Run([&] { StartPlot(b.program); });
    EXPECT_EQ(host.escColumn, 169.0f);
    EXPECT_EQ(MarkedColumns(b.program, 7, 'N').size(), 601u) << "the plot went on after C";
    // 601 polls of the plot, two of the prompt: the host is called at its turns, the ESC's
    // poll and the prompt's, not at every column.
    EXPECT_LT(host.calls, 20);
    EXPECT_GT(host.calls, 8);
}

// The x falls in the middle of the sweep and must neither stop it nor sound a beep. The c is lower
// case, so the prompt has to accept both cases.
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
    // One millisecond for each of the 601 columns, so the total is exact with no rounding to allow
    // for.
    b.program.sweepDurationMs = 601;
    b.SetFunction(7, kNowhereDefined);
    b.SetFunction(9, kNowhereDefined);
    const std::uint64_t before = b.pc.NowMs();
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    EXPECT_EQ(b.pc.NowMs() - before, 2 * 601u) << "one sweep duration per function";
}

}  // namespace
}  // namespace curvarium

namespace curvarium {
namespace {

// Pixels of the given colour in a block of pixel columns, over the whole height.
int InkInColumns(const GraphBench& b, int fromX, int toX, int colour) {
    int ink = 0;
    for (int x = fromX; x <= toX; ++x)
        for (int y = 0; y < b.pc.frame().height(); ++y) ink += b.Pixel(x, y) == colour;
    return ink;
}

// Fields 4, 5 and 6 are the lower end, the upper end and the unit of the y axis. They are texts,
// as typed on the menu, and must be set before StartPlot.
void SetYAxis(GraphBench& b, const char* lower, const char* upper, const char* unit) {
    b.program.params.fieldText[4] = lower;
    b.program.params.fieldText[5] = upper;
    b.program.params.fieldText[6] = unit;
}

// Column 320 is x = 0, where the division fails and the column is marked. Its neighbours are x =
// -0.025 and 0.025, hence the values -40 and 40, which fit the widened axis and would show a join
// if one were drawn.
TEST(StartPlot, OneOverXIsBrokenAtColumn320) {
    GraphBench b("M");
    SetYAxis(b, "-100", "100", "25");  // both branches stay inside the band near 0
    b.SetFunction(7, "1/X");
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    const Program& p = b.program;
    EXPECT_EQ(MarkedColumns(p, 7, 'N'), std::vector<int>{320});
    EXPECT_EQ(p.columns.values.at(7, 319), -40.0f);
    EXPECT_EQ(p.columns.values.at(7, 320), 0.0f) << "a column without image keeps 0";
    EXPECT_EQ(p.columns.values.at(7, 321), 40.0f);
    EXPECT_GT(InkInColumns(b, 318, 319, 9), 0);
    EXPECT_EQ(InkInColumns(b, 320, 320, 9), 0) << "the branches are not joined";
    EXPECT_GT(InkInColumns(b, 321, 322, 9), 0);
}

// Here no column fails: column 320 gives 1 / -0.0125 = -80 and column 321 gives 80. Both lie
// outside the band of -4.5 to 4.5, and so do the columns out to 315 and 325, so any ink there
// would be a line wrongly drawn across the pole.
TEST(StartPlot, APoleBetweenTwoColumnsDrawsNoVerticalStreak) {
    GraphBench b("M");
    b.SetFunction(7, "1/(X-.0125)");  // the pole lies between columns 320 and 321
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    EXPECT_TRUE(MarkedColumns(b.program, 7, 'N').empty());
    EXPECT_LT(b.program.columns.values.at(7, 320), -50.0f);
    EXPECT_GT(b.program.columns.values.at(7, 321), 50.0f);
    EXPECT_EQ(InkInColumns(b, 315, 325, 9), 0);
    EXPECT_GT(InkInColumns(b, 20, 300, 9), 0);
}

// On the default axes virtual row = 200 - 40 * y, and VGA pixel row = virtual row * 1.2. The curve
// passes 4.5 near x = 2.12 on either side, so each branch must be cut at row 24 and not simply
// dropped.
TEST(StartPlot, ACurveLeavingTheBandStopsAtItsEdgeAndComesBack) {
    GraphBench b("M");
    b.SetFunction(7, "X^2");
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    // Virtual row 20 is VGA pixel row 24: nothing of the curve above it.
    int above = 0, atEdge = 0;
    for (int x = 0; x < 640; ++x) {
        for (int y = 0; y < 24; ++y) above += b.Pixel(x, y) == 9;
        atEdge += b.Pixel(x, 24) == 9;
    }
    EXPECT_EQ(above, 0);
    EXPECT_GE(atEdge, 2) << "both branches reach the band's edge";
    EXPECT_EQ(b.Pixel(320, 240), 9) << "the vertex";
}

// 4.5 and -4.5 on the default axes lie exactly on virtual rows 20 and 380, the band's edges, which
// are outside it: nothing is drawn, live or redrawn.
TEST(StartPlot, ACurveOnTheBandsEdgeIsNotDrawn) {
    // Without a letter the finished picture is restored; with "M" the curves are drawn anew from
    // the tables. Both ways must treat the edge alike.
    GraphBench live("M"), redraw("M", GraphSetup{Adapter::Vga, "M"});
    for (GraphBench* b : {&live, &redraw}) {
        b->SetFunction(7, "4.5");
        b->SetFunction(8, "-4.5");
        ASSERT_TRUE(b->Run([&] { StartPlot(b->program); }));
        EXPECT_EQ(InkInColumns(*b, 0, 639, 9) + InkInColumns(*b, 0, 639, 10), 0);
    }
    SetGraphicsMode(redraw.program);
    RestoreGraph(redraw.program);
    EXPECT_EQ(InkInColumns(redraw, 0, 639, 9) + InkInColumns(redraw, 0, 639, 10), 0);
    EXPECT_EQ(redraw.Pixel(320, 240), 14) << "the axes are redrawn";
}

// The G columns belong to the function in slot 8 and the J columns to the one in slot 11. For y =
// 1 the virtual row is 160, which is pixel row 192 on VGA, 140 on EGA and 80 on CGA.
struct ColourCase {
    Adapter adapter;
    int rowG, rowJ;  // pixel rows of y = 1 and y = -1
    int colourG, colourJ;
};

class CurveColours : public ::testing::TestWithParam<ColourCase> {};

// Slots 7, 9 and 10 are empty, so slot 11 is the second function and takes the second colour.
// Colours taken from the slot number would leave gaps.
TEST_P(CurveColours, FollowTheOrderOfTheNonEmptySlots) {
    const ColourCase& c = GetParam();
    GraphBench b("M", GraphSetup{c.adapter});
    b.SetFunction(8, "1");
    b.SetFunction(11, "-1");
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    // Virtual column 400 is x = 2, clear of the y axis and of the curve ends. Dividing by the
    // scale gives the pixel column in modes with fewer pixels across.
    const int x = 400 / static_cast<int>(b.program.profile.xScale);
    EXPECT_EQ(b.Pixel(x, c.rowG), c.colourG);
    EXPECT_EQ(b.Pixel(x, c.rowJ), c.colourJ);
}

INSTANTIATE_TEST_SUITE_P(Modes, CurveColours,
                         ::testing::Values(ColourCase{Adapter::Vga, 192, 288, 9, 10},
                                           ColourCase{Adapter::Ega, 140, 210, 9, 10},
                                           ColourCase{Adapter::Cga, 80, 120, 1, 2}));

TEST(StartPlot, ColoursWrapAtTheModeLimit) {
    GraphBench b("M", GraphSetup{Adapter::Cga});
    // Off the X axis, which the progress dot of every later function paints over.
    const char* values[] = {"-2", "-1", "1", "2", "3"};
    for (int slot = 7; slot <= 11; ++slot) b.SetFunction(slot, values[slot - 7]);
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    // On pixel rows 140, 120, 80, 60, 40: colours 1, 2, 1, 2, 1.
    const int rows[] = {140, 120, 80, 60, 40};
    const int colours[] = {1, 2, 1, 2, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.Pixel(200, rows[i]), colours[i]) << i;
}

TEST(StartPlot, ReadoutShowsXAndYWithThePicture) {
    // ESC while column 340 is processed: x = 0.5, y = 0.25 (two columns into the run).
    GraphBench b("{POLLS 321}{ESC}{SHOT asked}CM");
    b.SetFunction(7, "X^2");
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    const std::string asked = LastRow(b.host.shots().at("asked"));
    // The value is followed by blanks up to 29 characters, enough to cover NO TIENE IMAGEN left
    // from an earlier column.
    EXPECT_EQ(asked.substr(0, 29), "f(  +0.500)=  +0.250         ");
    EXPECT_EQ(b.host.shots().at("asked").substr(0, 3), "X^2") << "the text on row 1";
}

// A steep line, so that a missing join between two columns shows as missing pixels.
constexpr const char* kSteep = "10*X";

// The picture after a plot with no ESC, made with the same functions and setup as the resumed one
// so that the two can be compared pixel by pixel.
std::vector<std::uint8_t> UninterruptedPicture(const GraphSetup& setup) {
    GraphBench b("M", setup);
    b.SetFunction(7, kSteep);
    b.SetFunction(9, "X/2");
    b.Run([&] { StartPlot(b.program); });
    return b.pc.frame().pixels();
}

TEST(StartPlot, ResumedPlotIsJoinedToTheLastPointAndGoesOnWithTheNextColumn) {
    for (const char* letter : {"", "M"}) {
        const GraphSetup setup{Adapter::Vga, letter};
        const auto reference = UninterruptedPicture(setup);
        // One script serves both runs. The 301 polls end at column 320 and M closes the first run;
        // in the second, ESC stops the sweep again in slot 7, C continues and the last M leaves
        // the menu.
        GraphBench b("{POLLS 301}{ESC}M{POLLS 200}{ESC}{SHOT again}CM", setup);
        Program& p = b.program;
        b.SetFunction(7, kSteep);
        b.SetFunction(9, "X/2");
        ASSERT_TRUE(b.Run([&] { StartPlot(p); }));
        ASSERT_EQ(p.plot.plotColumn, 320.0f);
        ASSERT_EQ(p.plot.runLength, 1);
        ASSERT_TRUE(b.Run([&] { ResumeAsTheKeyLoopDoes(p); }));
        EXPECT_EQ(p.plot.graphState, 2.0f);
        const std::string again = LastRow(b.host.shots().at("again"));
        // The key that answered the prompt took one of the 200 polls: column 519.
        EXPECT_EQ(again.substr(0, 12), "f(  +4.975)=");

        // From the column where the plot stopped on, the picture is that of a plot that never
        // stopped (before it, a redraw differs by design).
        const auto& now = b.pc.frame().pixels();
        int differences = 0;
        // Rows 0 to 15 and 464 to 479 are left out, as they hold the text on row 1 and the status
        // row.
        for (int y = 16; y < 464; ++y)
            for (int x = 320; x < 640; ++x)
                differences += now[static_cast<std::size_t>(y * 640 + x)] !=
                               reference[static_cast<std::size_t>(y * 640 + x)];
        EXPECT_EQ(differences, 0) << "letter " << letter;
        // With no letter the resumed plot starts from the saved picture, so even the part before
        // column 320 and the text rows must match.
        if (letter[0] == '\0') {
            EXPECT_EQ(now, reference);
        }
    }
}

// The two setups differ only after the graph is left and shown again: a saved picture keeps the
// curve at columns 20 and 620, while a redraw leaves both ends blank.
TEST(RestoreGraph, AfterAPlotRestoreGivesTheLivePictureAndRedrawLosesTheEndSteps) {
    const char* script = "{SHOT line}M";
    GraphBench live(script), redraw(script, GraphSetup{Adapter::Vga, "M"});
    for (GraphBench* b : {&live, &redraw}) {
        b->SetFunction(7, "X/4");
        ASSERT_TRUE(b->Run([&] { StartPlot(b->program); }));
    }
    const auto picture = live.pc.frame().pixels();
    ASSERT_EQ(redraw.pc.frame().pixels(), picture) << "the first showing is the live plot";
    for (GraphBench* b : {&live, &redraw}) {
        SetGraphicsMode(b->program);
        RestoreGraph(b->program);
    }
    // y = x / 4: column 20 is at y -1.875, virtual row 275, pixel row 330.
    EXPECT_EQ(live.Pixel(20, 330), 9);
    EXPECT_EQ(redraw.Pixel(20, 330), 0);
    EXPECT_EQ(live.Pixel(620, 150), 9);
    EXPECT_EQ(redraw.Pixel(620, 150), 0);
    EXPECT_EQ(redraw.Pixel(300, 246), 9) << "the rest of the curve is there";
    EXPECT_EQ(live.RowText(30), "") << "the graph is saved before the study line is shown";
}

TEST(Report, IAfterAPlotOfTwoFunctionsSendsTheseBytes) {
    GraphBench b("I{ENTER}M");
    b.SetFunction(7, "X^2-2");
    b.SetFunction(9, "SEN(X)");
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    // The literals are split where a D or E follows \x1b, since a hex escape takes in every hex
    // digit after it. The zero byte is added as a character because a C string would end there.
    const std::string expected = std::string(
                                     "\r\n\r\n\x1b"
                                     "D\x0f#") +
                                 '\0' +
                                 "\x1bG\r\n\x1b"
                                 "E\r\n\x0eX^2-2\r\n\x0eSEN(X)\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(b.printer->output, expected);
}

}  // namespace
}  // namespace curvarium
