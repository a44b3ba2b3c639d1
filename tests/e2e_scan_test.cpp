// The studies of options 1 to 7 driven through the whole program: a function typed on the menu
// screen, plotted, the study chosen from the option box, its pauses answered, and the report
// printed with I, compared byte for byte. The expected numbers are worked out by hand from the
// plotted columns (default axes: column i at x = (i - 320) / 40, one column apart in 640-wide
// modes, two in the four-colour 320x200 mode).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "study_run.h"

namespace curvarium {
namespace {

using testing::CellsText;
using testing::From;
using testing::kCga320;
using testing::kCga640;
using testing::kEga;
using testing::kVga;
using testing::Mode;
using testing::Report;
using testing::StudyRun;

// ---- one run per option, to the report printed with I (VGA: after the report the program
// says the screen copy is for CGA only, and waits for a key)

struct OptionCase {
    const char* name;
    const char* function;
    const char* keys;  // from the option box to the print offer
    const char* header;
    std::vector<std::string> lines;
    const char* dy;
};

class EveryOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(EveryOption, PrintsWhatTheScanFound) {
    const OptionCase& c = GetParam();
    StudyRun r(std::string(c.function) + "{ENTER}O" + c.keys + "{SHOT offer}I{ENTER}");
    EXPECT_EQ(From(r.ShotRow("offer", 30), 67), ":Menú Imprimir");
    EXPECT_EQ(r.ShotRow("offer", 30).rfind("⌂x= ± .025 ⌂y= ±" + std::string(c.dy), 0), 0u)
        << r.ShotRow("offer", 30);
    EXPECT_EQ(r.Printed(), Report(c.function, c.header, c.lines, " .025 ", c.dy));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryOption,
    ::testing::Values(
        // sqrt 2 lies between 1.4 and 1.425: the midpoint 1.4125, e = 1.425^2 - 1.4^2.
        OptionCase{"Roots", "X^2-2", "3cc", "Raíces:", {"x = -1.4125 ", "x =  1.4125 "}, " .0706 "},
        // Both neighbours of x = 0 are sin(.025) / .025 = .99990 (e far below the .001 start).
        OptionCase{"RemovableGap",
                   "SEN(X)/X",
                   "4c",
                   "Discontinuidades aisladas:",
                   {"x =  0 \tlim =  .9999 "},
                   " .001 "},
        OptionCase{
            "Pole", "1/X", "4c", "Discontinuidades aisladas:", {"x =  0 \tlim = ±∞"}, " .001 "},
        // A limit of exactly the value that stands for an infinite one is still a number.
        OptionCase{"LimitOfAMillion",
                   "1000000*X/X",
                   "4c",
                   "Discontinuidades aisladas:",
                   {"x =  0 \tlim =  1000000 "},
                   " .001 "},
        // Each pole of the tangent between two columns, reported at the column before it.
        OptionCase{
            "TangentPoles",
            "TAN(X)",
            "4cccc",
            "Discontinuidades aisladas:",
            {"x = -4.725 \tPosible discontinuidad ±∞", "x = -1.575 \tPosible discontinuidad ±∞",
             "x =  1.55 \tPosible discontinuidad ±∞", "x =  4.7 \tPosible discontinuidad ±∞"},
            " .001 "},
        // f(-.975) = 1.99814, f(-1.025) = 1.99811: e = (.001859 + .001891) / 2 = .001875.
        OptionCase{"Maximum", "X^3-3*X", "5c", "Máximos:", {"x = -1 \ty =  2 "}, " .0019 "},
        OptionCase{"Minimum", "X^3-3*X", "6c", "Mínimos:", {"x =  1 \ty = -2 "}, " .0019 "},
        // The run is column 320 alone; e at 321: (.074891 + .074984) / 2 = .0749375.
        OptionCase{
            "Inflection", "X^3-3*X", "7c", "Puntos de inflexión:", {"x =  0 \ty =  0 "}, " .0749 "},
        // The columns at -1 and 1 hold 1 exactly: each reported once, with e = 0.
        OptionCase{"InverseImages",
                   "X^2",
                   "21{ENTER}cc",
                   "Antiimágenes de: 1 ",
                   {"x = -1 ", "x =  1 "},
                   " .001 "},
        // .51 lies between .5 (column 340) and .525 (341): the midpoint .5125, e = .025.
        OptionCase{"InverseImageBetweenColumns",
                   "X",
                   "2.51{ENTER}c",
                   "Antiimágenes de: .51 ",
                   {"x =  .5125 "},
                   " .025 "},
        OptionCase{"InverseImagesAtTheTop",
                   "X^2",
                   "24{ENTER}cc",
                   "Antiimágenes de: 4 ",
                   {"x = -2 ", "x =  2 "},
                   " .001 "},
        OptionCase{
            "InverseImagesAtTheBottom", "X^2", "2-4{ENTER}", "Antiimágenes de:-4 ", {}, " .001 "}),
    [](const auto& info) { return std::string(info.param.name); });

// The points found before "M" stay in the result tables. I on the study-menu line prints no list
// (showing the line forgets which study ran), so the tables are read directly.
TEST(ScanEndToEnd, MAtTheFirstPauseKeepsExactlyOnePoint) {
    StudyRun r("X^2-2{ENTER}O3m{SHOT line}");
    EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir, otras Opciones")
        << "no print offer after M";
    std::vector<int> marked;
    for (int j = kFirstColumn; j <= kLastColumn; ++j)
        if (r.program().columns.flags.at(7, j) == 'A') marked.push_back(j);
    ASSERT_EQ(marked, std::vector<int>{264});  // between -1.425 (263) and -1.4 (264)
    EXPECT_EQ(r.program().results.x(264), -1.4125f);
}

TEST(ScanEndToEnd, EscDuringTheScanAsksAndCGoesOn) {
    StudyRun r("X^2-2{ENTER}O3{POLLS 20}{ESC}{SHOT asked}ccc{SHOT offer}");
    const std::string asked = r.ShotRow("asked", 30);
    EXPECT_EQ(asked.substr(0, 2), "x=");
    EXPECT_EQ(From(asked, 66), "|Continúa Menú");
    EXPECT_EQ(From(r.ShotRow("offer", 30), 67), ":Menú Imprimir");
}

// The first and last columns the scan examines: 22 and 618 one column apart, 24 and 616 two
// apart. The function is 0 exactly at -7.45, -7.4, 7.4 and 7.45 (columns 22, 24, 616, 618), and
// its steps beside them stay below a unit (at 7.35: 14.8 * 14.75 * .05 * .1 / 10 = .109).
TEST(ScanEndToEnd, TheFirstAndLastColumnsExamined) {
    const std::string f = "(X+7.45)*(X+7.4)*(X-7.4)*(X-7.45)/10";
    StudyRun vga(f + "{ENTER}O3cccc{SHOT offer}I{ENTER}");
    EXPECT_EQ(vga.Printed(),
              Report(f, "Raíces:", {"x = -7.45 ", "x = -7.4 ", "x =  7.4 ", "x =  7.45 "}, " .025 ",
                     " .001 "));
    StudyRun cga(f + "{ENTER}O3cc{SHOT offer}I{ESC}", kCga320);
    EXPECT_EQ(cga.Printed(), Report(f, "Raíces:", {"x = -7.4 ", "x =  7.4 "}, " .05 ", " .001 "));
}

// On X from -5.2 to 1.3 (unit .4333) the origin is column 500 exactly, so LOG(ABS(X)+1) is 0
// there and its one root is found on that column.
TEST(ScanEndToEnd, TheRootAtTheOriginOfAnAxisAFloatDoesNotHold) {
    const std::string f = "LOG(ABS(X)+1)";
    StudyRun r(testing::XAxisKeys("-5.2", "1.3") + f + "{ENTER}O3c{SHOT offer}I{ENTER}");
    EXPECT_EQ(r.program().params.xUnit, 0.4333f);
    EXPECT_EQ(r.Printed(), Report(f, "Raíces:", {"x =  0 "}, " .0108 ", " .001 "));
}

// Option 4's lines at x = 0 (column 320): from the limit down to the axis for a gap with a
// limit, across the whole height for an infinite one.
TEST(ScanEndToEnd, DiscontinuitiesDrawTheirLines) {
    StudyRun gap("SEN(X)/X{ENTER}O4");  // ends at the pause
    const DisplayProfile& p = gap.program().profile;
    auto pixel = [&](StudyRun& r, float row) {
        return r.pc().frame().Pixel(320, static_cast<int>(std::nearbyint(row / p.yScale)));
    };
    EXPECT_EQ(pixel(gap, 180), 12);
    EXPECT_NE(pixel(gap, 100), 12);
    EXPECT_EQ(CellsText(gap.pc(), 30, 1, 30), "x= 0      lim =  .9999        ");
    StudyRun pole("1/X{ENTER}O4");
    EXPECT_EQ(pixel(pole, 30), 12);
    EXPECT_EQ(pixel(pole, 380), 12);
    StudyRun tangent("TAN(X){ENTER}O4");  // first pause: the pole near -4.712, column 131
    EXPECT_EQ(tangent.pc().frame().Pixel(131, static_cast<int>(std::nearbyint(30 / p.yScale))), 12);
}

// ---- the display modes: status row, prompt column, study colour and step

class ScanInEveryMode : public ::testing::TestWithParam<Mode> {};

TEST_P(ScanInEveryMode, PausesOnTheStatusRowAndMarksInTheStudyColour) {
    const Mode& m = GetParam();
    StudyRun paused("X^3-3*X{ENTER}O5", m);  // the script ends at the first pause
    const std::string pause = CellsText(paused.pc(), m.statusRow, 1, 40);
    EXPECT_EQ(pause.substr(0, 13), "x=-1    y=  2");
    EXPECT_EQ(CellsText(paused.pc(), m.statusRow, m.promptColumn - 1, 14), "|Continúa Menú");
    // The cursor at x = -1 stays as the mark: from y = 2 (virtual row 120) to the axis (200).
    const DisplayProfile& p = paused.program().profile;
    const auto px = static_cast<int>(std::nearbyint(280 / p.xScale));
    const auto py = static_cast<int>(std::nearbyint(160 / p.yScale));
    EXPECT_EQ(paused.pc().frame().Pixel(px, py), m.studyColour);

    StudyRun r("X^3-3*X{ENTER}O5c{SHOT offer}I{ESC}", m);
    const bool stepTwo = p.pixelStep == 2;
    EXPECT_EQ(stepTwo, m.adapter == Adapter::Cga && std::string(m.letter).empty());
    const std::string dx = stepTwo ? " .05 " : " .025 ";
    // Two columns apart: f(-.95) = 1.992625, f(-1.05) = 1.992375, e = .0075.
    const std::string dy = stepTwo ? " .0075 " : " .0019 ";
    EXPECT_EQ(r.ShotRow("offer", m.statusRow).rfind("⌂x= ±" + dx + "⌂y= ±" + dy, 0), 0u)
        << r.ShotRow("offer", m.statusRow);
    EXPECT_EQ(r.Printed(), Report("X^3-3*X", "Máximos:", {"x = -1 \ty =  2 "}, dx, dy));
}

INSTANTIATE_TEST_SUITE_P(Modes, ScanInEveryMode, ::testing::Values(kVga, kEga, kCga320, kCga640),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curvarium
