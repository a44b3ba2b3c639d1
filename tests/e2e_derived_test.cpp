// The derivative graphs (F, G) and the integral function (H) driven through the whole program:
// the walk over the graph with its status texts and moving tangent, the pause, the derived
// curve alone on its own screen, and the graph that comes back afterwards, in the display modes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menu_harness.h"
#include "platform/printing/printers.h"

namespace curvarium {
namespace {

using testing::From;
using testing::kThroughTitles;
using testing::ScriptRun;
using testing::Utf8Length;

struct Mode {
    const char* name;
    Adapter adapter;
    const char* letter;
    bool lowMemory;
    // What the display profile of the mode should give the studies.
    int textRows;
    int promptColumn;
    int studyColour;
    int derivativeColour;
    int axisColour;
    float xScale;
    float yScale;
    int step;
};

const Mode kVga{"vga", Adapter::Vga, "", false, 30, 67, 12, 3, 14, 1, 0.8333333f, 1};
const Mode kEga{"ega", Adapter::Ega, "", false, 25, 67, 12, 3, 14, 1, 1.1428572f, 1};
const Mode kCga320{"cga320", Adapter::Cga, "", false, 25, 27, 2, 3, 3, 2, 2, 2};
const Mode kCga640{"cga640", Adapter::Cga, "2", false, 25, 67, 1, 1, 1, 1, 2, 1};
const Mode kVgaRedraw{"vgaLetterM", Adapter::Vga, "M", false, 30, 67, 12, 3, 14, 1, 0.8333333f, 1};
const Mode kVgaLowMemory{
    "vgaLowMemory", Adapter::Vga, "", true, 30, 67, 12, 3, 14, 1, 0.8333333f, 1};

// One whole run of the program from the menu screen on; it runs until the script is used up,
// so the screen is then the one of its last wait.
class StudyRun {
  public:
    StudyRun(const std::string& keys, const Mode& mode = kVga)
        : mode_(mode),
          run_(std::string(kThroughTitles) + keys, PcSettings{mode.adapter, mode.lowMemory},
               mode.letter) {
        auto memory = std::make_unique<MemoryPrinter>();
        printer_ = memory.get();
        run_.pc().SetPrinter(std::move(memory));
        run_.RunAll();
    }

    std::string Printed() const { return printer_->output; }

    const Pc& pc() const { return run_.pc(); }
    Program& program() { return run_.program(); }
    std::string Shot(const std::string& name) const { return run_.Shot(name); }
    std::string Row(int row) const { return run_.ShotRow("end", row); }
    std::string StatusRow() const { return Row(mode_.textRows); }
    const std::vector<std::uint8_t>& pixels() const { return pc().frame().pixels(); }

    // The pixel of a point of the virtual plane.
    int PixelX(float column) const { return static_cast<int>(std::lround(column / mode_.xScale)); }
    int PixelY(float row) const { return static_cast<int>(std::lround(row / mode_.yScale)); }
    std::uint8_t Pixel(int x, int y) const { return pc().frame().Pixel(x, y); }
    // True when a pixel of the colour lies within a pixel row of the point (column, row) of the
    // virtual plane.
    bool ColourNear(float column, float row, int colour) const {
        const int x = PixelX(column), y = PixelY(row);
        for (int dy = -1; dy <= 1; ++dy)
            if (y + dy >= 0 && y + dy < pc().frame().height() && Pixel(x, y + dy) == colour)
                return true;
        return false;
    }
    // Pixels of the colour in pixel column x, away from the X axis and its unit marks.
    int CountInColumn(int x, int colour) const {
        int n = 0;
        for (int y = 0; y < pc().frame().height(); ++y) {
            if (y >= PixelY(197) && y <= PixelY(203)) continue;
            n += Pixel(x, y) == colour;
        }
        return n;
    }
    int Count(int colour) const {
        int n = 0;
        for (std::uint8_t p : pixels()) n += p == colour;
        return n;
    }

  private:
    Mode mode_;
    mutable ScriptRun run_;
    MemoryPrinter* printer_ = nullptr;
};

// Default axes: x(column) = (column - 320) / 40, virtual row of y = 200 - 40 y.
float Column(float x) {
    return 320 + 40 * x;
}
float Row(float y) {
    return 200 - 40 * y;
}

class FinalScreen : public ::testing::TestWithParam<Mode> {};

// The derivative of x^2 on its own screen: title, fresh axes, the line y' = 2x in the study
// colour where the chords stay below the window's height (|x| < 4), and nothing of the graph.
TEST_P(FinalScreen, OfTheDerivativeOfTheSquareIsTheLineThroughTheOrigin) {
    const Mode& m = GetParam();
    StudyRun r("x^2{ENTER}OFC", m);
    EXPECT_EQ(r.Row(1), "Función derivada");
    EXPECT_EQ(From(r.StatusRow(), static_cast<std::size_t>(m.promptColumn)), ":Menú Imprimir");
    EXPECT_EQ(r.Pixel(r.PixelX(20), r.PixelY(200)), m.axisColour) << "the X axis";
    EXPECT_EQ(r.Pixel(r.PixelX(320), r.PixelY(40)), m.axisColour) << "the Y axis";
    for (float x : {-1.5f, -1.0f, -0.5f, 0.5f, 1.0f, 1.5f})
        EXPECT_TRUE(r.ColourNear(Column(x), Row(2 * x), m.studyColour)) << x;
    for (float x : {-3.0f, 3.0f, 5.0f})
        EXPECT_EQ(r.CountInColumn(r.PixelX(Column(x)), m.studyColour), 0) << x;
    if (m.studyColour != 1) {  // the plotted curve shares the colour in CGA 640x200
        EXPECT_EQ(r.Pixel(r.PixelX(Column(1.5f)), r.PixelY(Row(2.25f))), 0)
            << "the graph of the function is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FinalScreen, ::testing::Values(kVga, kEga, kCga320, kCga640),
                         [](const auto& info) { return std::string(info.param.name); });

// The first pause of the walk at column j, read back from the status row.
float PausedX(const std::string& statusRow) {
    return std::stof(statusRow.substr(2));
}

class MovingTangent : public ::testing::TestWithParam<Mode> {};

// While its column is examined the tangent and the line down to the X axis are on the graph in
// the study colour; at the next column they are gone, and the derivative drawn so far stays, in
// the derivative colour.
TEST_P(MovingTangent, IsSeenOnlyAtItsColumn) {
    const Mode& m = GetParam();
    const std::string walk = "x^2{ENTER}OF{POLLS " + std::to_string(330 / m.step) + "}{ESC}";
    StudyRun first(walk, m);
    StudyRun later(walk + "C{POLLS " + std::to_string(30 / m.step) + "}{ESC}", m);
    const float x = PausedX(first.StatusRow());
    ASSERT_GT(x, 0.1f);
    ASSERT_LT(x, 1.5f);
    EXPECT_GT(PausedX(later.StatusRow()), x + 0.5f);
    const float j = Column(x);
    // Between the curve (x^2) and the axis, and on the tangent one unit to the right (it reaches
    // 100 / s virtual columns on each side).
    const float lineRow = (Row(x * x) + 200) / 2;
    const float tangentRow = Row(x * x + 2 * x);
    EXPECT_TRUE(first.ColourNear(j, lineRow, m.studyColour));
    EXPECT_TRUE(first.ColourNear(j + 40, tangentRow, m.studyColour));
    EXPECT_FALSE(later.ColourNear(j, lineRow, m.studyColour));
    EXPECT_FALSE(later.ColourNear(j + 40, tangentRow, m.studyColour));
    EXPECT_TRUE(later.ColourNear(j, Row(2 * x), m.derivativeColour)) << "the derivative so far";
    EXPECT_EQ(From(first.StatusRow(), static_cast<std::size_t>(m.promptColumn - 1)),
              "|Continúa Menú");
}

// x and "y'=" are written before the tangent and its line to the axis are drawn, which pass
// over them; only the value is written over the tangent. Here the line at x = -6.525 (pixel
// column 59) goes down through the x on the status row.
TEST(MovingTangentOverTheStatusRow, IsDrawnOverTheX) {
    StudyRun r("5*x{ENTER}OF{POLLS 40}{ESC}");
    ASSERT_EQ(r.StatusRow().substr(0, 8), "x=-6.525");
    const int colour = static_cast<int>(r.program().profile.studyColour);
    for (int row = 464; row < 480; ++row) EXPECT_EQ(r.pc().frame().Pixel(59, row), colour) << row;
}

INSTANTIATE_TEST_SUITE_P(Modes, MovingTangent, ::testing::Values(kVga, kCga320),
                         [](const auto& info) { return std::string(info.param.name); });

struct StatusCase {
    const char* name;
    const char* function;
    char option;
    int polls;  // the walk pauses at column 19 + polls
    const char* status;
};

class WalkStatusRow : public ::testing::TestWithParam<StatusCase> {};

TEST_P(WalkStatusRow, ShowsTheValueOrWhyThereIsNone) {
    const StatusCase& c = GetParam();
    StudyRun r(std::string(c.function) + "{ENTER}O" + c.option + "{POLLS " +
               std::to_string(c.polls) + "}{ESC}");
    EXPECT_EQ(r.StatusRow(), std::string(c.status) + std::string(65 - Utf8Length(c.status), ' ') +
                                 "|Continúa Menú");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkStatusRow,
    ::testing::Values(StatusCase{"squareF", "x^2", 'F', 321, "x= .5    y'= 1"},
                      StatusCase{"squareG", "x^2", 'G', 321, "x= .5    y''= 1.9999"},
                      StatusCase{"inverseSteep", "1/x", 'F', 299, "x=-.05   y'= -> ± ∞"},
                      StatusCase{"inverseSteepG", "1/x", 'G', 303, "x= .05   y''=-> ± ∞"},
                      StatusCase{"inverseNoImage", "1/x", 'F', 300, "x=-.025  NO TIENE DERIVADA"},
                      StatusCase{"inverseNoImageG", "1/x", 'G', 301,
                                 "x= 0     NO TIENE DERIVADA SEGUNDA"},
                      StatusCase{"hundredX", "100*x", 'F', 101, "x=-5     y'= -> ± ∞"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every column of 100*X climbs 100 units per unit in a window 8 units high: no column has a
// derivative, and the derived screen shows the axes alone.
TEST(DerivedScreen, IsEmptyWhenEveryColumnIsTooSteep) {
    StudyRun r("100*x{ENTER}OFC");
    EXPECT_EQ(r.Row(1), "Función derivada");
    EXPECT_EQ(r.Count(kVga.studyColour), 0);
    EXPECT_GT(r.Count(kVga.axisColour), 0);
    EXPECT_EQ(r.program().results.mark(320), 'N');
}

TEST(DerivedScreen, OfTheSecondDerivativeOfTheSquareIsTheConstantTwo) {
    StudyRun r("x^2{ENTER}OGC");
    EXPECT_EQ(r.Row(1), "Función derivada segunda");
    for (float x : {-3.5f, -1.0f, 0.0f, 2.0f, 3.5f})
        EXPECT_TRUE(r.ColourNear(Column(x), Row(2), kVga.studyColour)) << x;
    EXPECT_EQ(r.CountInColumn(r.PixelX(Column(5)), kVga.studyColour), 0) << "too steep there";
}

struct IntegralCase {
    const char* name;
    const char* function;
    const char* start;
    std::vector<std::pair<float, float>> points;  // (x, F(x)) on the final screen
    const char* bottomRow;
};

class IntegralScreen : public ::testing::TestWithParam<IntegralCase> {};

TEST_P(IntegralScreen, ShowsTheIntegralWithItsStartValue) {
    const IntegralCase& c = GetParam();
    StudyRun r(std::string(c.function) + "{ENTER}OH" + c.start + "{ENTER}C");
    EXPECT_EQ(r.Row(1), "Función Integral");
    EXPECT_EQ(r.Row(29), "⌠ x");
    EXPECT_EQ(r.StatusRow(), std::string(c.bottomRow) +
                                 std::string(66 - Utf8Length(c.bottomRow), ' ') + ":Menú Imprimir");
    for (auto [x, f] : c.points) EXPECT_TRUE(r.ColourNear(Column(x), Row(f), 12)) << x;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegralScreen,
    ::testing::Values(
        IntegralCase{"oneFromZero", "1", "0", {{-3, -3}, {-1, -1}, {1, 1}, {3, 3}}, "⌡ 0 f(x) dx"},
        IntegralCase{
            "xFromZero", "x", "0", {{-2, 2}, {-1, 0.5f}, {1, 0.5f}, {2, 2}}, "⌡ 0 f(x) dx"},
        IntegralCase{"oneFromTheRightEnd",
                     "1",
                     "7.5",
                     {{4, -3.5f}, {6, -1.5f}, {7, -0.5f}},
                     "⌡ 7.5 f(x) dx"},
        IntegralCase{"oneFromMinusTwo", "1", "-2", {{-3, -1}, {0, 2}, {1, 3}}, "⌡-2 f(x) dx"}),
    [](const auto& info) { return std::string(info.param.name); });

// In the 40-column mode the sign stands on rows 24 and 25, the print offer at column 27, and the
// integral of 1 from .5 (the line x - .5) in the mode's study colour.
TEST(IntegralScreen, InCga320) {
    StudyRun r("1{ENTER}OH.5{ENTER}C", kCga320);
    EXPECT_EQ(r.Row(1), "Función Integral");
    EXPECT_EQ(r.Row(24), "⌠ x");
    EXPECT_EQ(r.StatusRow(), "⌡ .5 f(x) dx" + std::string(14, ' ') + ":Menú Imprimir");
    for (float x : {-2.0f, 0.5f, 3.0f})
        EXPECT_TRUE(r.ColourNear(Column(x), Row(x - 0.5f), kCga320.studyColour)) << x;
}

// A gap in the function is a gap in its derivative while it is drawn: (X-1)^2/(X-1) has no
// image at x = 1 (column 360), so neither have the derivatives of 359 to 361, and the line
// y' = 1 takes up again at 362 without a segment across the gap.
TEST(DerivativeWalk, AGapStaysAGap) {
    StudyRun r("(x-1)^2/(x-1){ENTER}OF{POLLS 360}{ESC}");
    ASSERT_EQ(From(r.StatusRow(), 66), "|Continúa Menú");
    EXPECT_TRUE(r.ColourNear(350, Row(1), kVga.derivativeColour)) << "the line before the gap";
    for (const float column : {359.f, 360.f, 361.f})
        EXPECT_FALSE(r.ColourNear(column, Row(1), kVga.derivativeColour)) << column;
}

// A column too steep for a derivative breaks the line as a gap does: ATA(1000(X-1)) climbs from
// -1.53 to 1.53 between columns 359 and 361, whose slopes pass the window's height, while its
// derivative is about .54 at 358 and at 362 alike; no segment joins 362 back to 358's value.
TEST(DerivativeWalk, ASteepColumnBreaksTheLine) {
    StudyRun r("ata(1000*(x-1)){ENTER}OF{POLLS 380}{ESC}");
    ASSERT_EQ(From(r.StatusRow(), 66), "|Continúa Menú");
    EXPECT_TRUE(r.ColourNear(358, Row(.53f), kVga.derivativeColour)) << "the line before";
    EXPECT_TRUE(r.ColourNear(362, Row(.53f), kVga.derivativeColour)) << "the line after";
    for (const float column : {359.f, 360.f, 361.f})
        EXPECT_FALSE(r.ColourNear(column, Row(.53f), kVga.derivativeColour)) << column;
}

// While it walks, the upper limit stands on the row above the status row and F on the status row
// in the form of an integral; a pause shows the sign and the start.
TEST(IntegralFunctionWalk, ShowsTheUpperLimitAndTheRunningValue) {
    StudyRun r("1{ENTER}OH0{ENTER}{POLLS 41}{ESC}");
    EXPECT_EQ(r.Row(29), "⌠  1") << "x = 1 after 40 columns";
    EXPECT_EQ(r.StatusRow().rfind("⌡ 0 f(x) dx = 1 ", 0), 0u) << r.StatusRow();
    // Each value is blanked before the next: 1 follows .975 and keeps nothing of it.
    EXPECT_EQ(r.StatusRow(), "⌡ 0 f(x) dx = 1" + std::string(50, ' ') + "|Continúa Menú");
}

struct RefusedCase {
    const char* name;
    const char* function;
    const char* start;
    const char* message;
};

class IntegralRefused : public ::testing::TestWithParam<RefusedCase> {};

// Each refusal leaves its message on the status row, beeps and waits for a key; no final screen
// follows, and the key brings the graph back as it was.
TEST_P(IntegralRefused, ShowsTheMessageAndBringsTheGraphBack) {
    const RefusedCase& c = GetParam();
    const std::string keys = std::string(c.function) + "{ENTER}OH" + c.start + "{ENTER}";
    StudyRun refused(keys);
    EXPECT_EQ(refused.StatusRow(), c.message);
    EXPECT_EQ(refused.Row(1), "Función Integral") << "still the graph screen";
    EXPECT_EQ(refused.Row(29), "");
    StudyRun back(keys + "X");
    StudyRun graph(std::string(c.function) + "{ENTER}O0");
    EXPECT_EQ(back.Shot("end"), graph.Shot("end"));
    EXPECT_TRUE(back.pixels() == graph.pixels());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegralRefused,
    ::testing::Values(RefusedCase{"notANumber", "x", "abc", "Valor de la x inferior incorrecto"},
                      RefusedCase{"nothingTyped", "x", "", "Valor de la x inferior incorrecto"},
                      RefusedCase{"beyondTheAxis", "x", "9", "Valor de la x fuera de la gráfica"},
                      RefusedCase{"noImageAtTheStart", "1/x", "0", "x= 0 , NO TIENE IMAGEN"},
                      RefusedCase{"inverseWalkedThroughZero", "1/x", "1", "x= 0 , NO TIENE IMAGEN"},
                      RefusedCase{"inverseFromTheLeft", "1/x", "-3", "x= 0 , NO TIENE IMAGEN"},
                      RefusedCase{"logarithm", "ln(x)", "2", "x= 0 , NO TIENE IMAGEN"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RestoreCase {
    const char* name;
    Mode mode;
    const char* study;  // the option key and its input, then C at the pause and M at the prompt
};

class GraphAfterTheStudy : public ::testing::TestWithParam<RestoreCase> {};

// Back on the study-menu line nothing of the walk or of the derived screen is left: the screen
// is the graph as the line showed it before the study.
TEST_P(GraphAfterTheStudy, IsTheGraphBeforeIt) {
    const RestoreCase& c = GetParam();
    StudyRun before("x^2-1{ENTER}O0", c.mode);
    StudyRun after(std::string("x^2-1{ENTER}O") + c.study + "CM", c.mode);
    EXPECT_EQ(after.Shot("end"), before.Shot("end"));
    EXPECT_TRUE(after.pixels() == before.pixels());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphAfterTheStudy,
    ::testing::Values(RestoreCase{"vgaF", kVga, "F"}, RestoreCase{"egaF", kEga, "F"},
                      RestoreCase{"cga640H", kCga640, "H2{ENTER}"}, RestoreCase{"vgaG", kVga, "G"},
                      RestoreCase{"vgaH", kVga, "H-1{ENTER}"}, RestoreCase{"cga320F", kCga320, "F"},
                      RestoreCase{"cga320H", kCga320, "H.5{ENTER}"},
                      RestoreCase{"cga640G", kCga640, "G"},
                      RestoreCase{"letterMF", kVgaRedraw, "F"},
                      RestoreCase{"letterMH", kVgaRedraw, "H0{ENTER}"},
                      RestoreCase{"lowMemoryF", kVgaLowMemory, "F"}),
    [](const auto& info) { return std::string(info.param.name); });

// The report after a derived curve has no list: the header and the function only, as "I" on the
// study-menu line prints.
TEST(DerivedStudies, PrintNoListInTheReport) {
    StudyRun line("x^2{ENTER}I{ENTER}");
    ASSERT_FALSE(line.Printed().empty());
    for (const char* study : {"FCI{ENTER}", "GCI{ENTER}", "H1{ENTER}CI{ENTER}"}) {
        StudyRun r(std::string("x^2{ENTER}O") + study);
        EXPECT_EQ(r.Printed(), line.Printed()) << study;
        EXPECT_EQ(r.StatusRow(), "Menú anterior, Imprimir, otras Opciones") << study;
    }
}

// "M" at a pause ends the study at once: no derived screen, no print offer, the line comes back
// over the graph; the values walked so far stay in the result lists.
TEST(DerivedStudies, MAtAPauseEndsWithoutTheFinalScreen) {
    StudyRun before("x^2{ENTER}O0");
    for (const char* study :
         {"F{POLLS 200}{ESC}M", "G{POLLS 400}{ESC}M", "H0{ENTER}M", "H0{ENTER}{POLLS 100}{ESC}M"}) {
        StudyRun r(std::string("x^2{ENTER}O") + study);
        EXPECT_EQ(r.StatusRow(), "Menú anterior, Imprimir, otras Opciones") << study;
        EXPECT_TRUE(r.pixels() == before.pixels()) << study;
    }
    StudyRun walked("x^2{ENTER}OF{POLLS 200}{ESC}M");
    EXPECT_NEAR(walked.program().results.y(200), 2 * -3.0, 1e-3);
    EXPECT_EQ(walked.program().results.mark(200), ' ');
    StudyRun integral("x^2{ENTER}OH0{ENTER}M");
    double rectangles = 0;  // each column right of 0 adds its own value times 1/40
    for (int k = 1; k <= 120; ++k) rectangles += (k / 40.0) * (k / 40.0) / 40;
    EXPECT_NEAR(integral.program().results.y(440), rectangles, 1e-3) << "F(3), near 3^3 / 3";
    EXPECT_EQ(integral.program().results.y(320), 0.0f);
}

}  // namespace
}  // namespace curvarium
