// The derivative at a point, the definite integral and arc length, and the intervals, run
// through the whole program from the menu screen: status-row texts and painted pixels in VGA
// and in the CGA 320x200 mode (step 2, 40 columns, study colour 2).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "menu_harness.h"

namespace curvarium {
namespace {

using testing::kThroughTitles;
using testing::ScriptRun;

class StudyRun {
  public:
    // Types the function into F(x), plots it and runs the keys on the study-menu line.
    StudyRun(const std::string& function, const std::string& keys, Adapter adapter = Adapter::Vga,
             std::string letter = {})
        : run_(std::string(kThroughTitles) + function + "{ENTER}" + keys, PcSettings{adapter},
               std::move(letter)) {
        run_.RunAll();
    }
    const Program& program() { return run_.program(); }
    std::string Status() { return testing::RowText(run_.pc(), program().profile.textRows); }
    // The number printed after a label on the status row.
    float NumberAfter(const std::string& label) {
        const std::string row = Status();
        const std::size_t at = row.find(label);
        EXPECT_NE(at, std::string::npos) << row;
        return at == std::string::npos ? NAN : std::stof(row.substr(at + label.size()));
    }
    std::uint8_t Pixel(int x, int y) { return run_.pc().frame().Pixel(x, y); }
    std::uint8_t StudyColour() { return static_cast<std::uint8_t>(program().profile.studyColour); }
    int beeps() { return run_.pc().beepCount(); }

  private:
    ScriptRun run_;
};

// ---- the derivative at a point

TEST(DerivativeAtPoint, SquareAtOneIsTheCentralDifferenceWithItsTangent) {
    StudyRun run("x^2", "O81{ENTER}");
    EXPECT_EQ(run.Status().substr(0, 10), "x= 1 y'= 2");
    EXPECT_NE(run.Status().find("← → Continuar"), std::string::npos);
    // (1.025^2 - 0.975^2) / 0.05 = 2 up to the rounding of the stored values
    EXPECT_NEAR(run.NumberAfter("y'="), 2.0f, 0.05f);
    const std::uint8_t colour = run.StudyColour();
    // The vertical line at x = 1 (pixel column 360) from the point (pixel row 192) to the axis
    // (240); the tangent y = 2x - 1 passes virtual (300, 280) = pixel (300, 336) and reaches
    // virtual column 260 at the left (pixel row 432) but not 259.
    EXPECT_EQ(run.Pixel(360, 216), colour);
    EXPECT_EQ(run.Pixel(300, 336), colour);
    EXPECT_EQ(run.Pixel(260, 432), colour);
    EXPECT_NE(run.Pixel(258, 435), colour);
}

TEST(DerivativeAtPoint, InCga320TheTangentSpansFiftyVirtualColumnsEachSide) {
    StudyRun run("x^2", "O81{ENTER}", Adapter::Cga);
    ASSERT_EQ(run.program().profile.pixelStep, 2);
    EXPECT_EQ(run.Status().substr(0, 10), "x= 1 y'= 2");
    EXPECT_EQ(run.Status().substr(26), "← → Continuar");  // column 27 of 40
    const std::uint8_t colour = run.StudyColour();
    ASSERT_EQ(colour, 2);
    // The tangent y = 2x - 1 runs from virtual column 310 (x = -.25, y = -1.5, row 260) to 410
    // (x = 2.25, y = 3.5, row 60): pixels (155, 130) to (205, 30).
    EXPECT_EQ(run.Pixel(180, 90), colour);  // the vertical line at x = 1
    EXPECT_EQ(run.Pixel(155, 130), colour);
    EXPECT_EQ(run.Pixel(205, 30), colour);
    EXPECT_NE(run.Pixel(153, 132), colour);
    EXPECT_NE(run.Pixel(207, 26), colour);
}

struct PointCase {
    const char* name;
    const char* function;
    const char* keys;
    const char* status;  // the start of the status row
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class DerivativePoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(DerivativePoint, StatusRow) {
    const PointCase& c = GetParam();
    StudyRun run(c.function, std::string("O8") + c.keys);
    const std::string status = run.Status();
    EXPECT_EQ(status.substr(0, std::string(c.status).size()), c.status) << status;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DerivativePoint,
    ::testing::Values(
        PointCase{"Unreadable", "x", "abc{ENTER}", "Valor de la x incorrecto"},
        PointCase{"ZeroIsANumber", "x", "0{ENTER}", "x= 0 y'= 1"},
        // y = 4.5 is virtual row 20, on the edge: not drawn; 4.475 is row 21 and is
        PointCase{"RowTwentyIsOffTheScreen", "x", "4.5{ENTER}", "x= 4.5 ,Fuera de la pantalla."},
        PointCase{"RowTwentyOneIsDrawn", "x", "4.475{ENTER}", "x= 4.475 y'= 1"},
        PointCase{"Row368IsOffTheScreen", "x", "-4.2{ENTER}", "x=-4.2 ,Fuera de la pantalla."},
        PointCase{"TheArrowsWorkAfterOffTheScreen", "x", "4.5{ENTER}{LEFT}", "x= 4.475 y'= 1"},
        // x = xRight - h and x = xLeft cannot be drawn
        PointCase{"OneColumnShortOfTheRightEnd", "1", "7.475{ENTER}",
                  "x= 7.475 ,Fuera de la pantalla."},
        PointCase{"TheLeftEnd", "1", "-7.5{ENTER}", "x=-7.5 ,Fuera de la pantalla."},
        PointCase{"TwoColumnsShortOfTheRightEnd", "1", "7.45{ENTER}", "x= 7.45 y'= 0"},
        // The arrows stop one column inside either end: a step that reaches the end is refused.
        PointCase{"RightArrowStopsShortOfTheEnd", "1", "7.45{ENTER}{RIGHT}{RIGHT}",
                  "x= 7.475 ,Fuera de la pantalla."},
        PointCase{"LeftArrowStopsShortOfTheEnd", "1", "-7.45{ENTER}{LEFT}{LEFT}", "x=-7.475 y'= 0"},
        PointCase{"NoImage", "ln(x)", "-1{ENTER}", "x=-1 NO TIENE IMAGEN, SIN DERIVADA."},
        PointCase{"TheArrowsWorkAfterNoImage", "ln(x)+5", "0{ENTER}{RIGHT}", "x= .025 y'= 27"},
        // The column of x = .01 is .025; neither 0 nor .05 has an image.
        PointCase{"NeitherNeighbourHasAnImage", "ln(x*(.05-x))+8", ".01{ENTER}",
                  "x= .01 NO TIENE IMAGEN, SIN DERIVADA."}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST(DerivativeAtPoint, NextToAColumnWithoutImageTheOtherSideIsUsed) {
    // x = .025: column 321; column 320 (x = 0) has no image, so (ln .05 - ln .025) * 40.
    StudyRun run("ln(x)+5", "O8.025{ENTER}");
    EXPECT_NEAR(run.NumberAfter("y'="), 40 * std::log(2.0), 1e-3);
}

// The point is on the drawn function: a text typed since, and thrown away by ESC, is not it
// (the logarithm has no image at -1).
TEST(DerivativeAtPoint, IsOfTheDrawnFunctionNotOfATextTypedSince) {
    StudyRun run("x^2", "M{DOWN}LOG(X){UP}{ESC}O8-1{ENTER}");
    EXPECT_EQ(run.Status().find("NO TIENE IMAGEN"), std::string::npos) << run.Status();
    EXPECT_NEAR(run.NumberAfter("y'="), -2.0f, 0.05f);
}

// A point without image has nothing to print; once an arrow has moved on to one with an image,
// C offers the printing again.
TEST(DerivativeAtPoint, AfterAPointWithoutImageTheNextOneIsPrintable) {
    StudyRun none("x/x", "O80{ENTER}C");
    EXPECT_EQ(none.Status().find(":Menú Imprimir"), std::string::npos) << none.Status();
    StudyRun moved("x/x", "O80{ENTER}{RIGHT}C");
    EXPECT_NE(moved.Status().find(":Menú Imprimir"), std::string::npos) << moved.Status();
}

TEST(DerivativeAtPoint, CEndsWithTheDrawingLeftAndTheMenuOffersPrinting) {
    StudyRun run("x^2", "O81{ENTER}C");
    EXPECT_NE(run.Status().find(":Menú Imprimir"), std::string::npos);
    EXPECT_EQ(run.Pixel(360, 216), run.StudyColour());
}

TEST(DerivativeAtPoint, AnArrowMoveErasesTheLastDrawing) {
    StudyRun run("x^2", "O81{ENTER}{RIGHT}{RIGHT}{RIGHT}{RIGHT}");
    EXPECT_EQ(run.Status().substr(0, 9), "x= 1.1 y'");
    EXPECT_NE(run.Pixel(360, 216), run.StudyColour());  // the line at x = 1 is gone
    EXPECT_EQ(run.Pixel(364, 216), run.StudyColour());  // the one at x = 1.1 is there
}

// ---- the definite integral and the arc length

struct SumCase {
    const char* name;
    const char* function;
    const char* keys;  // option, limits
    const char* label;
    double expected;
};

void PrintTo(const SumCase& c, std::ostream* os) {
    *os << c.name;
}

class IntegralSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(IntegralSum, RunningValueOnTheStatusRow) {
    const SumCase& c = GetParam();
    for (Adapter adapter : {Adapter::Vga, Adapter::Cga}) {
        StudyRun run(c.function, std::string("O") + c.keys, adapter);
        EXPECT_NEAR(run.NumberAfter(c.label), c.expected, 1e-3) << run.Status();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegralSum,
    ::testing::Values(
        SumCase{"OneFrom0To2", "1", "90{ENTER}2{ENTER}", "Integral definida =", 2},
        SumCase{"ArcOfOneFrom0To2", "1", "A0{ENTER}2{ENTER}", "Integral de línea =", 2},
        SumCase{"XFromMinus1To1", "x", "9-1{ENTER}1{ENTER}", "Integral definida =", 0},
        SumCase{"ArcOfXFromMinus1To1", "x", "A-1{ENTER}1{ENTER}",
                "Integral de línea =", 2 * std::sqrt(2.0)},
        SumCase{"EqualLimits", "x", "9.5{ENTER}.5{ENTER}", "Integral definida =", 0},
        // the area lines are clamped to the screen, the sum is not
        SumCase{"TallValues", "100", "90{ENTER}1{ENTER}", "Integral definida =", 100}),
    [](const ::testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

TEST(Integral, TheFinalSumIsShownAndTheMenuOffersPrinting) {
    StudyRun run("1", "O90{ENTER}2{ENTER}");
    const std::string status = run.Status();
    EXPECT_EQ(status.substr(0, 21), "Integral definida = 2");
    EXPECT_NE(status.find(":Menú Imprimir"), std::string::npos);
}

// From F(x) up to the ends of the X axis, -7.5 and 7.5 typed over them, and back to F(x).
#define kXFromMinus7_5To7_5                                                                      \
    "{UP}{UP}{UP}{UP}{UP}{UP}{DEL}{DEL}{DEL}{DEL}-7.5{DOWN}{DEL}{DEL}{DEL}7.5{DOWN}{DOWN}{DOWN}" \
    "{DOWN}{DOWN}{DOWN}"

struct FailureCase {
    const char* name;
    const char* function;
    const char* keys;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class IntegralFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(IntegralFailure, MessageThenABeepAndAKey) {
    const FailureCase& c = GetParam();
    StudyRun run(c.function, std::string("O") + c.keys);
    EXPECT_EQ(run.Status(), c.message);
    EXPECT_GE(run.beeps(), 2);  // the end of the plot, then the message
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegralFailure,
    ::testing::Values(
        FailureCase{"LowerUnreadable", "x", "9abc{ENTER}", "Valor de la x inferior incorrecto"},
        FailureCase{"LowerEmpty", "x", "9{ENTER}", "Valor de la x inferior incorrecto"},
        FailureCase{"LowerOffTheAxis", "x", "98{ENTER}", "Valor de la x fuera de la gráfica"},
        FailureCase{"NoImageAtTheLower", "ln(x)", "9-1{ENTER}", "x=-1 , NO TIENE IMAGEN"},
        FailureCase{"UpperUnreadable", "x", "90{ENTER}abc{ENTER}",
                    "Valor de la x superior incorrecto"},
        FailureCase{"UpperBelowTheLower", "x", "91{ENTER}-9{ENTER}",
                    "Valor superior mayor que el inferior"},
        FailureCase{"UpperOffTheAxis", "x", "90{ENTER}9{ENTER}",
                    "Valor de la x fuera de la gráfica"},
        FailureCase{"NoImageAtTheUpper", "(1-x)^.5", "A0{ENTER}2{ENTER}", "x= 2 , NO TIENE IMAGEN"},
        // the walk stops at the first column without image, x = -1 (ln 0)
        FailureCase{"NoImageBetweenTheLimits", "ln(x^2-1)", "9-2{ENTER}2{ENTER}",
                    "x=-1 , NO TIENE IMAGEN"},
        // After a sum long enough to reach past the message, the message stands alone.
        FailureCase{"NoImageAfterALongSum", kXFromMinus7_5To7_5 "1.5*ALO(38)+0/(X-5)",
                    "9-7.5{ENTER}7.5{ENTER}", "x= 5 , NO TIENE IMAGEN"},
        FailureCase{"NoImageAfterALongArc", kXFromMinus7_5To7_5 "ALO(18)*X+0/(X-5)",
                    "A-7.5{ENTER}7.5{ENTER}", "x= 5 , NO TIENE IMAGEN"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(Integral, EscAtALimitGoesBackToTheStudyMenuLine) {
    for (const char* keys : {"O9{ESC}", "O90{ENTER}{ESC}"}) {
        StudyRun run("x", keys);
        EXPECT_EQ(run.Status(), "Menú anterior, Imprimir, otras Opciones") << keys;
    }
}

TEST(Integral, MAtThePauseEndsTheSum) {
    StudyRun run("1", "O90{ENTER}2{ENTER}{POLLS 20}{ESC}M");
    EXPECT_EQ(run.Status(), "Menú anterior, Imprimir, otras Opciones");
}

// f = 1 from 0 to 2: area lines from the curve (virtual row 160) to the axis (200) at the
// columns of 0 .. 2, the limit lines at 0 and 2 themselves.
TEST(Integral, PaintsTheAreaBetweenTheLimits) {
    struct Mode {
        Adapter adapter;
        int left, right;  // pixel columns of x = 0 and x = 2
        int top, axis;    // pixel rows of y = 1 and of the axis
    };
    for (Mode m : {Mode{Adapter::Vga, 320, 400, 192, 240}, Mode{Adapter::Cga, 160, 200, 80, 100}}) {
        StudyRun run("1", "O90{ENTER}2{ENTER}", m.adapter);
        const std::uint8_t colour = run.StudyColour();
        for (int x = m.left; x <= m.right; ++x) {
            EXPECT_EQ(run.Pixel(x, (m.top + m.axis) / 2), colour) << x;
            EXPECT_EQ(run.Pixel(x, m.top + 1), colour) << x;
        }
        EXPECT_NE(run.Pixel(m.left - 1, (m.top + m.axis) / 2), colour);
        EXPECT_NE(run.Pixel(m.right + 1, (m.top + m.axis) / 2), colour);
        EXPECT_NE(run.Pixel((m.left + m.right) / 2, m.top - 2), colour);
    }
}

// The four display modes: the status row is the last text row, the study colour the mode's own.
TEST(Integral, PaintsInTheStudyColourOfEveryMode) {
    struct Mode {
        const char* letter;
        int textRows;
        std::uint8_t studyColour;
    };
    for (Mode m : {Mode{"", 30, 12}, Mode{"E", 25, 12}, Mode{"1", 25, 2}, Mode{"2", 25, 1}}) {
        StudyRun run("1", "O90{ENTER}2{ENTER}", Adapter::Vga, m.letter);
        const DisplayProfile& p = run.program().profile;
        ASSERT_EQ(p.textRows, m.textRows) << m.letter;
        ASSERT_EQ(run.StudyColour(), m.studyColour) << m.letter;
        EXPECT_EQ(run.Status().substr(0, 21), "Integral definida = 2") << m.letter;
        // virtual (360, 180) lies inside the area, (300, 180) left of it
        const int row = static_cast<int>(std::nearbyint(180 / p.yScale));
        EXPECT_EQ(run.Pixel(static_cast<int>(360 / p.xScale), row), m.studyColour) << m.letter;
        EXPECT_NE(run.Pixel(static_cast<int>(300 / p.xScale), row), m.studyColour) << m.letter;
    }
}

TEST(Integral, TallAreaLinesStopAtVirtualRow20) {
    StudyRun run("100", "O90{ENTER}1{ENTER}");
    const std::uint8_t colour = run.StudyColour();
    EXPECT_EQ(run.Pixel(340, 24), colour);  // 20 / 0.8333333
    EXPECT_NE(run.Pixel(340, 22), colour);
}

TEST(Integral, TheArcIsDrawnTwoPixelsThick) {
    StudyRun run("1", "OA0{ENTER}2{ENTER}");
    const std::uint8_t colour = run.StudyColour();
    EXPECT_EQ(run.Pixel(360, 192), colour);
    EXPECT_EQ(run.Pixel(360, 193), colour);
    EXPECT_NE(run.Pixel(360, 216), colour);  // nothing painted below the arc
}

// ---- the intervals

TEST(Intervals, GrowthOfTheSquareHighlightsTheRightHalf) {
    struct Mode {
        Adapter adapter;
        int right, left, row;  // pixel columns of x = 1 and x = -1, pixel row of y = 1
    };
    for (Mode m : {Mode{Adapter::Vga, 360, 280, 192}, Mode{Adapter::Cga, 180, 140, 80}}) {
        StudyRun run("x^2", "OB", m.adapter);
        const std::uint8_t colour = run.StudyColour();
        EXPECT_EQ(run.Pixel(m.right, m.row), colour);
        EXPECT_EQ(run.Pixel(m.right, m.row + 1), colour);
        EXPECT_NE(run.Pixel(m.left, m.row), colour);
        EXPECT_NE(run.Pixel(m.left, m.row + 1), colour);
        // the sample line at the top right, level at virtual (500..600, 8)
        const int sampleRow = static_cast<int>(std::nearbyint(8 / run.program().profile.yScale));
        for (const float virtualColumn : {500.0f, 550.0f, 600.0f}) {
            const int sampleColumn = static_cast<int>(virtualColumn / run.program().profile.xScale);
            EXPECT_EQ(run.Pixel(sampleColumn, sampleRow), colour) << virtualColumn;
        }
        EXPECT_NE(run.Status().find(":Menú Imprimir"), std::string::npos);
    }
}

// Where an interval holds at every column, the highlight starts at the first column and ends at
// the last: the walk tests the columns one step inside the ends, whose segments reach them.
TEST(Intervals, AnIntervalOverTheWholeAxisIsHighlightedFromEndToEnd) {
    struct Case {
        const char* function;
        const char* keys;
    };
    for (const Adapter adapter : {Adapter::Vga, Adapter::Cga}) {
        for (const Case c : {Case{"x/10", "OB"}, Case{"-x/10", "OC"}, Case{"x^2/20", "OD"},
                             Case{"-x^2/20", "OE"}}) {
            StudyRun run(c.function, c.keys, adapter);
            const std::uint8_t colour = run.StudyColour();
            const float xScale = run.program().profile.xScale;
            const int height = run.program().profile.maxPixelY;
            for (const int virtualColumn : {20, 620}) {
                const int x = static_cast<int>(static_cast<float>(virtualColumn) / xScale);
                int painted = 0;
                for (int y = 0; y <= height; ++y) painted += run.Pixel(x, y) == colour;
                EXPECT_GE(painted, 2)
                    << c.function << " " << c.keys << " at virtual column " << virtualColumn
                    << (adapter == Adapter::Vga ? " VGA" : " CGA");
            }
        }
    }
}

TEST(Intervals, ConvexityOfTheSquareHighlightsNothing) {
    StudyRun run("x^2", "OE");
    const std::uint8_t colour = run.StudyColour();
    for (int x = 200; x <= 440; ++x) {
        const float wx = static_cast<float>(x - 320) / 40;
        const int row = static_cast<int>(std::nearbyint((200 - wx * wx * 40) / 0.8333333f));
        EXPECT_NE(run.Pixel(x, row + 1), colour) << x;
    }
}

TEST(Intervals, MAtTheEscPromptEndsTheWalk) {
    StudyRun run("x^2", "OD{POLLS 50}{ESC}M");
    EXPECT_EQ(run.Status(), "Menú anterior, Imprimir, otras Opciones");
}

}  // namespace
}  // namespace curvarium
