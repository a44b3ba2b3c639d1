// Options 1 (image of a point) and 2 (inverse images) through the whole program: the typed
// values, their refusals, the arrow keys and the marks on the graph.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "study_run.h"

namespace curvarium {
namespace {

using testing::CellsText;
using testing::kCga320;
using testing::kVga;
using testing::Mode;
using testing::StudyRun;

// The pixel of a virtual point in the run's display mode.
std::uint8_t VirtualPixel(StudyRun& r, float column, float row) {
    const DisplayProfile& p = r.program().profile;
    return r.pc().frame().Pixel(static_cast<int>(std::nearbyint(column / p.xScale)),
                                static_cast<int>(std::nearbyint(row / p.yScale)));
}

std::string StatusRow(StudyRun& r) {
    return testing::RowText(r.pc(), r.program().profile.textRows);
}

class ImageInEveryMode : public ::testing::TestWithParam<Mode> {};

// 1.23456 is rounded for display to 1.2346 before f is evaluated: 1.2346^2 = 1.52424.
TEST_P(ImageInEveryMode, ShowsXAndYAndMarksThePoint) {
    const Mode& m = GetParam();
    StudyRun r("X^2{ENTER}O11.23456{ENTER}", m);  // ends waiting for an arrow
    const std::string row = StatusRow(r);
    EXPECT_EQ(row.substr(0, 19), "x= 1.2346 y= 1.5242");
    EXPECT_EQ(CellsText(r.pc(), m.statusRow, m.promptColumn, 13), "← → Continuar");
    // The mark: from the curve (virtual row 139) down to the X axis (200) at 1.2346 * 40 + 320.
    EXPECT_EQ(VirtualPixel(r, 369.384f, 190), m.studyColour);
}

INSTANTIATE_TEST_SUITE_P(Modes, ImageInEveryMode, ::testing::Values(kVga, kCga320),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageOfPoint, TheArrowsMoveByOneColumnAndEraseTheOldMark) {
    StudyRun r("X^2{ENTER}O11{ENTER}{RIGHT}");
    EXPECT_EQ(StatusRow(r).substr(0, 19), "x= 1.025 y= 1.0506 ");
    EXPECT_EQ(VirtualPixel(r, 361, 190), 12);
    EXPECT_NE(VirtualPixel(r, 360, 190), 12) << "the mark at x = 1 is gone";
}

TEST(ImageOfPoint, AMoveThatWouldReachTheEndOfTheAxisIsIgnored) {
    StudyRun left("X{ENTER}O1-7.475{ENTER}{LEFT}");
    EXPECT_EQ(StatusRow(left).substr(0, 18), "x=-7.475 y=-7.475 ");
    StudyRun right("X{ENTER}O17.475{ENTER}{RIGHT}");
    EXPECT_EQ(StatusRow(right).substr(0, 18), "x= 7.475 y= 7.475 ");
    StudyRun moved("X{ENTER}O1-7.45{ENTER}{LEFT}");
    EXPECT_EQ(StatusRow(moved).substr(0, 18), "x=-7.475 y=-7.475 ");
}

TEST(ImageOfPoint, TheEndsOfTheAxisAreOnTheScreen) {
    StudyRun right("X{ENTER}O17.5{ENTER}");
    EXPECT_EQ(StatusRow(right).substr(0, 14), "x= 7.5 y= 7.5 ");
    EXPECT_EQ(StatusRow(right).find("Fuera"), std::string::npos) << StatusRow(right);
    StudyRun left("X{ENTER}O1-7.5{ENTER}");
    EXPECT_EQ(StatusRow(left).substr(0, 14), "x=-7.5 y=-7.5 ");
    EXPECT_EQ(StatusRow(left).find("Fuera"), std::string::npos) << StatusRow(left);
}

// On X from -6.44 to 8.23 (unit .978) a column is .02445 wide and the arrows step .0245: from
// -3.5, thirty steps of .0245, each rounded to three decimals, come to -4.224 (with the unrounded
// width every step would lose its fourth decimal and end at -4.22); worked out apart from the
// program, by a few lines of Python rounding every step to a 32-bit float.
TEST(ImageOfPoint, TheArrowsStepTheColumnWidthRoundedForDisplay) {
    std::string keys = testing::XAxisKeys("-6.44", "8.23") + "X{ENTER}O1-3.5{ENTER}";
    for (int i = 0; i < 30; ++i) keys += "{LEFT}";
    StudyRun r(keys);
    EXPECT_EQ(r.program().params.xUnit, 0.978f);
    EXPECT_EQ(StatusRow(r).substr(0, 10), "x=-4.224 y");
}

TEST(ImageOfPoint, CEndsWithTheMarkLeftAndThePrintOffer) {
    StudyRun r("X^2{ENTER}O11{ENTER}c");
    EXPECT_EQ(VirtualPixel(r, 360, 190), 12);
    EXPECT_EQ(CellsText(r.pc(), 30, 67, 14), ":Menú Imprimir");
}

TEST(ImageOfPoint, WithoutImageTheArrowsStillWalkAndTheEndOffersNothing) {
    StudyRun r("LOG(X){ENTER}O1-1{ENTER}{SHOT none}{RIGHT}{SHOT next}c{SHOT line}");
    EXPECT_EQ(r.ShotRow("none", 30).substr(0, 26), "x=-1 y=NO TIENE IMAGEN    ");
    EXPECT_EQ(r.ShotRow("next", 30).substr(0, 9), "x=-.975 y");
    EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir, otras Opciones");
}

struct Refusal {
    const char* name;
    const char* keys;  // from the option box on
    const char* shown;
};

class RefusedInput : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedInput, SaysWhyAndWaitsForAKey) {
    const Refusal& c = GetParam();
    StudyRun r(std::string("X^2{ENTER}O") + c.keys);  // ends in the wait for a key
    EXPECT_EQ(StatusRow(r), c.shown);
    EXPECT_TRUE(r.program().study.studyOutcome == StudyOutcome::kMessageToRead);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedInput,
    ::testing::Values(
        Refusal{"XNotANumber", "1abc{ENTER}", "Valor de la x incorrecto"},
        Refusal{"XNothingTyped", "1{ENTER}", "Valor de la x incorrecto"},
        Refusal{"XOffTheAxis", "18{ENTER}", "x= 8 y= 64 ,Fuera de la pantalla"},
        Refusal{"YNotANumber", "2abc{ENTER}", "Valor de la y incorrecto"},
        Refusal{"YBelowTheWindow", "2-4.001{ENTER}", "Valor de la y demasiado pequeño"},
        Refusal{"YAboveTheWindow", "24.001{ENTER}", "Valor de la y demasiado grande"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageOfPoint, ZeroTypedIsAValue) {
    StudyRun r("X^2{ENTER}O10{ENTER}");
    EXPECT_EQ(StatusRow(r).substr(0, 9), "x= 0 y= 0");
}

TEST(PointStudies, EscAtTheInputGoesBackToTheLine) {
    for (const char* option : {"1", "2"}) {
        StudyRun r(std::string("X^2{ENTER}O") + option + "12{ESC}{SHOT line}");
        EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir, otras Opciones") << option;
    }
}

TEST(InverseImages, DrawsTheLineAndPausesAtEachPoint) {
    StudyRun r("X^2{ENTER}O21{ENTER}");  // ends at the first pause
    EXPECT_EQ(StatusRow(r).substr(0, 9), "y= 1 x=-1");
    EXPECT_EQ(CellsText(r.pc(), 30, 66, 14), "|Continúa Menú");
    EXPECT_EQ(VirtualPixel(r, 100, 160), 12) << "the line y = 1";
    EXPECT_EQ(VirtualPixel(r, 280, 180), 12) << "the cursor at x = -1 stays";
}

}  // namespace
}  // namespace curvarium
