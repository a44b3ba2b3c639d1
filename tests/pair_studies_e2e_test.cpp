// The studies of two functions driven through the whole program: the intersection points (key C)
// and the area between the curves (key R) over a real plot, in VGA and in CGA 320x200.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu_harness.h"
#include "platform/pc/cp437.h"
#include "platform/printing/printers.h"
#include "report_bytes.h"

namespace curvarium {
namespace {

using testing::kCrLf;
using testing::kThroughTitles;
using testing::ReportHead;
using testing::ScriptRun;
using testing::Utf8Length;

// One run of the program from a script (the title keys are added in front), until the script is
// used up: the screen is then the one of its last wait.
class PairRun {
  public:
    explicit PairRun(const std::string& keys, Adapter adapter = Adapter::Vga,
                     std::string letter = {})
        : run_(std::string(kThroughTitles) + keys, PcSettings{adapter, false}, std::move(letter)) {
        auto memory = std::make_unique<MemoryPrinter>();
        printer_ = memory.get();
        run_.pc().SetPrinter(std::move(memory));
        run_.RunAll();
    }

    std::string ShotRow(const std::string& name, int row) const { return run_.ShotRow(name, row); }
    std::string Printed() const { return printer_->output; }
    const Program& program() const { return run_.program(); }
    int beeps() const { return run_.pc().beepCount(); }
    std::uint8_t Pixel(int x, int y) const { return run_.pc().frame().Pixel(x, y); }

  private:
    MemoryPrinter* printer_ = nullptr;
    mutable ScriptRun run_;
};

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

// ---- intersection points

TEST(Intersections, SquareAndTwoPausesAtBothPointsAndPrintsThemWithTheErrorBounds) {
    PairRun r(
        "x^2{DOWN}2{ENTER}C{SHOT first}C{SHOT second}C{SHOT prompt}I{SHOT printed}{ENTER}"
        "{SHOT line}");
    // Each point at the midpoint of the columns that bracket it (x = +-1.4 and +-1.425); y the
    // mean of x^2 there, 1.9953125, rounded to four decimals.
    EXPECT_EQ(r.ShotRow("first", 1), "Puntos de corte");
    EXPECT_EQ(r.ShotRow("first", 30), "x=-1.4125  y=  1.9953" + Blanks(44) + "|Continúa Menú");
    EXPECT_EQ(r.ShotRow("second", 30), "x= 1.4125  y=  1.9953" + Blanks(44) + "|Continúa Menú");
    // e is the mean of the two gaps, (0.04 + 0.030625) / 2, rounded for display.
    EXPECT_EQ(r.ShotRow("prompt", 30), "⌂x= ± .025 ⌂y= ± .0353" + Blanks(44) + ":Menú Imprimir");
    EXPECT_EQ(r.Printed(), ReportHead({"X^2", "2"}) +
                               Cp437("\x0ePuntos de corte:\r\n\r\n"
                                     "x = -1.4125 \ty =  1.9953 \r\n"
                                     "x =  1.4125 \ty =  1.9953 \r\n"
                                     "\r\n\r\nError: δx = ± .025      δy = ± .0353 ") +
                               kCrLf + kCrLf);
    EXPECT_EQ(r.ShotRow("printed", 30), "Opción imprimir pantalla sólo modo CGA");
    EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir , Cortes, áRea");

    const Program& p = r.program();
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        const bool point = c == 264 || c == 377;
        EXPECT_EQ(p.columns.flags.at(7, c), point ? 'C' : ' ') << c;
        EXPECT_EQ(p.columns.flags.at(8, c), ' ') << "the second function is never marked";
    }
}

// After the pause at a point its text goes: the x of the columns walked next stands alone.
TEST(Intersections, ThePointsTextGoesWhenTheWalkGoesOn) {
    PairRun r("x^2{DOWN}2{ENTER}C{SHOT first}C{POLLS 3}{ESC}{SHOT walking}M");
    EXPECT_EQ(r.ShotRow("first", 30), "x=-1.4125  y=  1.9953" + Blanks(44) + "|Continúa Menú");
    EXPECT_EQ(r.ShotRow("walking", 30), "x=-1.35" + Blanks(58) + "|Continúa Menú");
}

TEST(Intersections, TheCursorJoinsTheCurvesAndTheNearerOneToTheAxisAndStaysAtEachPoint) {
    // The run ends at the print prompt, with both points' cursors left on the graph.
    PairRun r("x^2{DOWN}2{ENTER}CC");
    // Column 377 in VGA: x^2 = 2.030625 at pixel row 142.53, 2 at row 144, the axis at row 240.
    // The study colour runs from the nearer point (the line y = 2) down to the axis, the axis
    // colour between the two points.
    EXPECT_EQ(r.Pixel(377, 239), 12);
    EXPECT_EQ(r.Pixel(377, 200), 12);
    EXPECT_EQ(r.Pixel(377, 145), 12);
    EXPECT_EQ(r.Pixel(377, 143), 14);
    EXPECT_EQ(r.Pixel(264, 200), 12);
    // The cursor of a column without a point is erased: the graph there is as plotted.
    EXPECT_EQ(r.Pixel(376, 200), 0);
    EXPECT_EQ(r.Pixel(300, 200), 0);
    EXPECT_EQ(r.Pixel(300, 240), 14) << "the X axis";
}

TEST(Intersections, InCga320TheStepIsTwoAndThePromptsFitTheFortyColumns) {
    PairRun r("x^2{DOWN}2{ENTER}C{SHOT first}C{SHOT second}C{SHOT prompt}", Adapter::Cga);
    // The points lie between columns 262 and 264 (x = -1.45, -1.4) and 376 and 378: midpoints
    // -1.425 and 1.425, y the mean 2.03125, which rounds to even.
    EXPECT_EQ(r.ShotRow("first", 25), "x=-1.425  y=  2.0312" + Blanks(5) + "|Continúa Menú");
    EXPECT_EQ(r.ShotRow("second", 25), "x= 1.425  y=  2.0312" + Blanks(5) + "|Continúa Menú");
    // e = (0.1025 + 0.04) / 2 just above 0.07125; the x bound is two columns, 0.05.
    EXPECT_EQ(r.ShotRow("prompt", 25), "⌂x= ± .05 ⌂y= ± .0713" + Blanks(5) + ":Menú Imprimir");
    const Program& p = r.program();
    EXPECT_EQ(p.columns.flags.at(7, 264), 'C');
    EXPECT_EQ(p.columns.flags.at(7, 378), 'C');
    EXPECT_EQ(p.results.resultX[264 - kFirstColumn], -1.425f);
    EXPECT_EQ(p.results.resultY[378 - kFirstColumn], 2.0312f);
    // The cursor stays at pixel column 378 / 2 = 189, the study colour of the mode down to the
    // axis at pixel row 100, the axis colour between the points (rows 57.95 and 60).
    EXPECT_EQ(r.Pixel(189, 99), 2);
    EXPECT_EQ(r.Pixel(189, 75), 2);
    EXPECT_EQ(r.Pixel(189, 59), 3) << "the axis colour of the mode";
    EXPECT_EQ(r.Pixel(188, 75), 0) << "an odd pixel column between two plotted columns";
}

struct ModeCase {
    const char* name;
    Adapter adapter;
    const char* letter;
    int statusRow;
    std::string pause;  // the status row at the first pause
    int pixelX;         // where the cursor of the point at x = 1.4125 (1.425 with step 2) stays
    int axisRow;
    int studyColour;  // as the frame buffer stores it
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class IntersectionModes : public ::testing::TestWithParam<ModeCase> {};

// The bottom row, the prompt column, the step and the study colour of each display mode.
TEST_P(IntersectionModes, PauseOnTheModesBottomRowAndLeaveTheCursorInItsStudyColour) {
    const ModeCase& c = GetParam();
    PairRun r("x^2{DOWN}2{ENTER}C{SHOT first}C", c.adapter, c.letter);
    EXPECT_EQ(r.ShotRow("first", c.statusRow), c.pause);
    EXPECT_EQ(r.Pixel(c.pixelX, c.axisRow - 1), c.studyColour);
    EXPECT_EQ(r.Pixel(c.pixelX + 2, c.axisRow - 1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, IntersectionModes,
    ::testing::Values(
        ModeCase{"vga", Adapter::Vga, "", 30,
                 "x=-1.4125  y=  1.9953" + Blanks(44) + "|Continúa Menú", 377, 240, 12},
        ModeCase{"ega", Adapter::Ega, "", 25,
                 "x=-1.4125  y=  1.9953" + Blanks(44) + "|Continúa Menú", 377, 175, 12},
        ModeCase{"cga640", Adapter::Cga, "2", 25,
                 "x=-1.4125  y=  1.9953" + Blanks(44) + "|Continúa Menú", 377, 100, 1},
        ModeCase{"cga320", Adapter::Cga, "", 25,
                 "x=-1.425  y=  2.0312" + Blanks(5) + "|Continúa Menú", 189, 100, 2},
        // The fast letter doubles the step in VGA too.
        ModeCase{"vga_fast", Adapter::Vga, "R", 30,
                 "x=-1.425  y=  2.0312" + Blanks(45) + "|Continúa Menú", 378, 240, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Intersections, MAtTheFirstPauseKeepsThatPointAndOffersNoPrinting) {
    // Identical functions meet at every column; the first tested is 21, compared with 20.
    PairRun r("x{DOWN}x{ENTER}C{SHOT first}M{SHOT line}");
    EXPECT_EQ(r.ShotRow("first", 30), "x=-7.475  y= -7.475" + Blanks(46) + "|Continúa Menú");
    EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir , Cortes, áRea");
    const Program& p = r.program();
    EXPECT_EQ(p.columns.flags.at(7, 20), ' ');
    EXPECT_EQ(p.columns.flags.at(7, 21), 'C');
    EXPECT_EQ(p.columns.flags.at(7, 22), ' ') << "not reached";
    EXPECT_EQ(p.results.resultX[21 - kFirstColumn], -7.475f);
    EXPECT_TRUE(r.Printed().empty());
}

TEST(Intersections, ColumnSixHundredTwentyIsNeverTested) {
    // x and 7.5 are equal only at column 620: the walk ends without a point.
    PairRun r("x{DOWN}7.5{ENTER}C{SHOT prompt}");
    EXPECT_EQ(r.ShotRow("prompt", 30), "⌂x= ± .025 ⌂y= ± .001" + Blanks(45) + ":Menú Imprimir");
    EXPECT_EQ(r.program().columns.flags.at(7, 620), ' ');
}

TEST(Intersections, APoleIsNotACrossing) {
    // 1/x has no image at column 320, where its sign changes.
    PairRun r("1/x{DOWN}0{ENTER}C{SHOT prompt}");
    EXPECT_EQ(r.ShotRow("prompt", 30), "⌂x= ± .025 ⌂y= ± .001" + Blanks(45) + ":Menú Imprimir");
    EXPECT_EQ(r.beeps(), 3) << "the end of each trace, then the end of the walk";
}

TEST(Intersections, TheFunctionsAreTheFirstTwoNonEmptySlots) {
    // H and J: H is the first function, so its slot carries the mark.
    PairRun r("{DOWN}{DOWN}x{DOWN}{DOWN}-x{ENTER}C{SHOT first}");
    EXPECT_EQ(r.ShotRow("first", 30), "x= 0  y=  0" + Blanks(54) + "|Continúa Menú");
    EXPECT_EQ(r.program().columns.flags.at(9, 320), 'C');
    EXPECT_EQ(r.program().columns.flags.at(11, 320), ' ');
}

TEST(PairStudies, KeysCAndRDoNothingWithOneOrThreeFunctions) {
    struct Case {
        const char* functions;
        int count;
        const char* line;
    };
    for (const Case c : {Case{"x", 1, "Menú anterior, Imprimir, otras Opciones"},
                         Case{"x{DOWN}0{DOWN}1", 3, "Menú anterior, Imprimir"}}) {
        PairRun r(std::string(c.functions) + "{ENTER}CRcr{SHOT line}");
        EXPECT_EQ(r.ShotRow("line", 30), c.line) << c.count;
        EXPECT_EQ(r.ShotRow("line", 1), "") << c.count;
        EXPECT_EQ(r.beeps(), c.count) << "only the traces beep";
    }
}

// ---- area between two functions

// The functions, R, then the limits, each ended with RETURN.
std::string AreaKeys(const std::string& functions, const std::string& limits) {
    return functions + "{ENTER}R" + limits + "{SHOT end}";
}

struct AreaCase {
    const char* name;
    const char* functions;
    const char* limits;  // typed, each ended with RETURN
    std::string row;     // the status row at the end, UTF-8, up to the prompt
    bool offersPrinting;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class AreaRuns : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaRuns, EndWithTheAreaOrTheMessage) {
    const AreaCase& c = GetParam();
    PairRun r(AreaKeys(c.functions, c.limits));
    const std::string row = r.ShotRow("end", 30);
    if (c.offersPrinting) {
        EXPECT_EQ(row, c.row + Blanks(66 - Utf8Length(c.row)) + ":Menú Imprimir");
    } else {
        EXPECT_EQ(row, c.row);
    }
    EXPECT_EQ(r.ShotRow("end", 1), "Cálculo del área entre las dos funciones");
    EXPECT_EQ(r.beeps() > 0, true);
}

INSTANTIATE_TEST_SUITE_P(
    Studies, AreaRuns,
    ::testing::Values(
        // Columns 320 to 360, 40 steps of 0.025: a half up to single rounding.
        AreaCase{"XAndZeroFromZeroToOne", "x{DOWN}0", "0{ENTER}1{ENTER}", "Area= .5", true},
        // Both sides count positively: 1, not 0.
        AreaCase{"XAndZeroFromMinusOneToOne", "x{DOWN}0", "-1{ENTER}1{ENTER}", "Area= 1", true},
        AreaCase{"SecondAboveTheFirst", "0{DOWN}x", "0{ENTER}1{ENTER}", "Area= .5", true},
        AreaCase{"EqualLimitsKeepZero", "x{DOWN}0", ".5{ENTER}.5{ENTER}", "Area= 0", true},
        // 1/x has no image at x = 0, between the limits: the sum stops there.
        AreaCase{"StopsAtAColumnWithoutImage", "1/x{DOWN}0", "-1{ENTER}1{ENTER}",
                 "x= 0 , NO TIENE IMAGEN", false},
        AreaCase{"LowerNotANumber", "x{DOWN}0", "abc{ENTER}", "Valor de la x inferior incorrecto",
                 false},
        AreaCase{"LowerEmpty", "x{DOWN}0", "{ENTER}", "Valor de la x inferior incorrecto", false},
        AreaCase{"LowerOutside", "x{DOWN}0", "8{ENTER}", "Valor de la x fuera de la gráfica",
                 false},
        AreaCase{"UpperNotANumber", "x{DOWN}0", "0{ENTER}abc{ENTER}",
                 "Valor de la x superior incorrecto", false},
        AreaCase{"UpperBelowLower", "x{DOWN}0", "1{ENTER}0{ENTER}",
                 "Valor superior mayor que el inferior", false},
        AreaCase{"UpperOutside", "x{DOWN}0", "0{ENTER}7.6{ENTER}",
                 "Valor de la x fuera de la gráfica", false},
        AreaCase{"NoImageForTheFirstAtTheLower", "1/x{DOWN}0", "0{ENTER}",
                 "x= 0 , NO TIENE IMAGEN para F1", false},
        AreaCase{"NoImageForTheSecondAtTheLower", "0{DOWN}1/x", "0{ENTER}",
                 "x= 0 , NO TIENE IMAGEN para F2", false},
        AreaCase{"NoImageAtTheUpper", "x{DOWN}1/x", "-1{ENTER}0{ENTER}",
                 "x= 0 , NO TIENE IMAGEN para F2", false},
        AreaCase{"NoImageShowsTheLimitAsTyped", "LN(x){DOWN}0", "-.5{ENTER}",
                 "x=-.5 , NO TIENE IMAGEN para F1", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Area, EscInAnInputEndsSilently) {
    for (const std::string keys : {"R{ESC}{SHOT line}", "R0{ENTER}{ESC}{SHOT line}"}) {
        PairRun r("x{DOWN}0{ENTER}" + keys);
        EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir , Cortes, áRea") << keys;
        EXPECT_EQ(r.beeps(), 2) << "only the two traces beep";
    }
}

TEST(Area, MAtTheEscPromptStopsTheSum) {
    PairRun r("x{DOWN}0{ENTER}R-1{ENTER}1{ENTER}{POLLS 10}{ESC}{SHOT pause}M{SHOT line}");
    const std::string pause = r.ShotRow("pause", 30);
    EXPECT_EQ(pause.substr(0, 5), "Area=");
    EXPECT_NE(pause.find("|Continúa Menú"), std::string::npos);
    EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir , Cortes, áRea");
}

TEST(Area, ShadesBetweenTheCurvesWithTheLimitLinesInVga) {
    // x and 1 - x from 0 to 1; the run ends at the print prompt with the shading on the graph.
    PairRun r(AreaKeys("x{DOWN}1-x", "0{ENTER}1{ENTER}"));
    EXPECT_EQ(r.ShotRow("end", 30), "Area= .5" + Blanks(58) + ":Menú Imprimir");
    // Column 330 (x = 0.25): from x's row (200 - 10) / 0.8333 = 228 to 1 - x's 204.
    for (int y = 205; y <= 227; ++y) EXPECT_EQ(r.Pixel(330, y), 12) << y;
    EXPECT_EQ(r.Pixel(330, 203), 0);
    EXPECT_EQ(r.Pixel(330, 229), 0);
    // The limit lines go from each curve to the axis (row 240) at columns 320 and 360.
    EXPECT_EQ(r.Pixel(320, 210), 12);
    EXPECT_EQ(r.Pixel(360, 210), 12);
    EXPECT_EQ(r.Pixel(360, 235), 12);
    // Columns outside the limits are not shaded.
    EXPECT_EQ(r.Pixel(319, 215), 0);
    EXPECT_EQ(r.Pixel(361, 215), 0);
}

TEST(Area, TheShadingStopsAtTheFirstColumnWithoutImage) {
    PairRun r(AreaKeys("1/x{DOWN}0", "-1{ENTER}1{ENTER}"));
    EXPECT_EQ(r.ShotRow("end", 30), "x= 0 , NO TIENE IMAGEN");
    // Column 319: -1/0.025 = -40, far below the axis: shaded from the axis down to the band's
    // edge. Column 321 and beyond were never reached.
    EXPECT_EQ(r.Pixel(319, 300), 12);
    EXPECT_EQ(r.Pixel(321, 200), 0);
    EXPECT_EQ(r.Pixel(340, 235), 0);
    EXPECT_EQ(r.Pixel(360, 235), 12) << "the limit line at 1 was drawn before the sum";
}

TEST(Area, ShadesEveryOtherVirtualColumnInCga320) {
    PairRun r(AreaKeys("x{DOWN}1-x", "0{ENTER}1{ENTER}"), Adapter::Cga);
    EXPECT_EQ(r.ShotRow("end", 25), "Area= .5" + Blanks(18) + ":Menú Imprimir");
    // Column 330 is pixel column 165: from row (200 - 10) / 2 = 95 to (200 - 30) / 2 = 85.
    for (int y = 86; y <= 94; ++y) EXPECT_EQ(r.Pixel(165, y), 2) << y;
    EXPECT_EQ(r.Pixel(165, 84), 0);
    EXPECT_EQ(r.Pixel(165, 96), 0);
    EXPECT_EQ(r.Pixel(181, 88), 0) << "right of the upper limit";
}

TEST(Area, ShadingAndLimitLinesAreKeptWithinTheBandOfTheGraph) {
    // Values far beyond the Y axis: the lines stop at virtual rows 20 and 368.
    PairRun r(AreaKeys("50{DOWN}-50", "0{ENTER}1{ENTER}"));
    // 20 / 0.8333333 = 24 and 368 / 0.8333333 = 441.6, drawn at 442.
    EXPECT_EQ(r.Pixel(340, 23), 0);
    EXPECT_EQ(r.Pixel(340, 24), 12);
    EXPECT_EQ(r.Pixel(340, 442), 12);
    EXPECT_EQ(r.Pixel(340, 443), 0);
    EXPECT_EQ(r.Pixel(320, 24), 12) << "the limit line";
    EXPECT_EQ(r.Pixel(320, 443), 0);
    // The sum is not clamped: 100 over a width of 1.
    EXPECT_EQ(r.ShotRow("end", 30), "Area= 100" + Blanks(57) + ":Menú Imprimir");
}

}  // namespace
}  // namespace curvarium
