// The faults of the sums met through the whole program: a running value that would overflow the
// single range keeps its last value, a shorter value leaves nothing of a longer one behind it, and
// a lower limit's own column without image stops the study like any other column without image.
// In VGA and in a CGA mode.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "study_run.h"

namespace curvarium {
namespace {

using testing::kCga320;
using testing::kCga640;
using testing::kVga;
using testing::Mode;
using testing::RowText;
using testing::StudyRun;

struct StatusCase {
    const char* name;
    const Mode* mode;
    const char* keys;  // from the menu screen on
    std::string row;   // the status row at the end, UTF-8, trailing blanks cut
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name << " in " << c.mode->name;
}

// text, then blanks up to the print prompt at its column.
std::string WithPrompt(const std::string& text, const Mode& mode) {
    std::string row = text;
    row.resize(static_cast<std::size_t>(mode.promptColumn - 1), ' ');
    return row +
           "\x3a"
           "Menú Imprimir";
}

class StatusRowAtTheEnd : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusRowAtTheEnd, IsExactlyTheResultOrTheMessage) {
    const StatusCase& c = GetParam();
    StudyRun run(c.keys, *c.mode);
    EXPECT_EQ(RowText(run.pc(), c.mode->statusRow), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, StatusRowAtTheEnd,
    ::testing::Values(
        // 1.5E+38 over the whole axis: 90 steps of 3.75E+36 (45 of 7.5E+36 with step 2) reach
        // 3.374998E+38; the next step would overflow, and so would every later one.
        StatusCase{"AreaKeepsItsLastFiniteValue", &kVga,
                   "1.5*ALO(38){DOWN}0{ENTER}R-7.5{ENTER}7.5{ENTER}",
                   WithPrompt("Area= 3.374998E+38", kVga)},
        StatusCase{"AreaKeepsItsLastFiniteValue", &kCga320,
                   "1.5*ALO(38){DOWN}0{ENTER}R-7.5{ENTER}7.5{ENTER}",
                   WithPrompt("Area= 3.375002E+38", kCga320)},
        StatusCase{"IntegralKeepsItsLastFiniteValue", &kVga,
                   "1.5*ALO(38){ENTER}O9-7.5{ENTER}7.5{ENTER}",
                   WithPrompt("Integral definida = 3.374998E+38", kVga)},
        StatusCase{"IntegralOfThreeTimesTenToTheThirtyEight", &kVga,
                   "ALO(38)*3{ENTER}O9-1{ENTER}1{ENTER}",
                   WithPrompt("Integral definida = 3.375002E+38", kVga)},
        // The first step adds 3.858022E+07, the second takes exactly as much away: the 0 is
        // written over the longer number, and nothing of it stays.
        StatusCase{"AShorterSumLeavesNoTailBehind", &kVga,
                   "-1234567*ALO(5)*X{ENTER}O9-.025{ENTER}.025{ENTER}",
                   WithPrompt("Integral definida = 0", kVga)},
        // (in the 40 columns of CGA 320x200 the print prompt covers where the tail would be)
        StatusCase{"AShorterSumLeavesNoTailBehind", &kCga640,
                   "-1234567*ALO(5)*X{ENTER}O9-.025{ENTER}.025{ENTER}",
                   WithPrompt("Integral definida = 0", kCga640)},
        // x = -.01 has an image, the column of the lower limit (x = 0) has none.
        StatusCase{"IntegralFromALowerLimitsColumnWithoutImage", &kVga,
                   "X/X{ENTER}O9-.01{ENTER}1{ENTER}", "x= 0 , NO TIENE IMAGEN"},
        StatusCase{"IntegralFromALowerLimitsColumnWithoutImage", &kCga320,
                   "X/X{ENTER}O9-.01{ENTER}1{ENTER}", "x= 0 , NO TIENE IMAGEN"},
        StatusCase{"ArcFromALowerLimitsColumnWithoutImage", &kVga,
                   "X/X{ENTER}OA-.01{ENTER}1{ENTER}", "x= 0 , NO TIENE IMAGEN"},
        StatusCase{"AreaFromALowerLimitsColumnWithoutImage", &kVga,
                   "1/X{DOWN}0{ENTER}R-.01{ENTER}1{ENTER}", "x= 0 , NO TIENE IMAGEN"},
        StatusCase{"AreaFromALowerLimitsColumnWithoutImage", &kCga320,
                   "1/X{DOWN}0{ENTER}R-.01{ENTER}1{ENTER}", "x= 0 , NO TIENE IMAGEN"},
        StatusCase{"IntegralFunctionFromAColumnWithoutImage", &kVga, "1/X{ENTER}OH-.01{ENTER}",
                   "x= 0 , NO TIENE IMAGEN"},
        StatusCase{"IntegralFunctionFromAColumnWithoutImage", &kCga320, "1/X{ENTER}OH-.01{ENTER}",
                   "x= 0 , NO TIENE IMAGEN"}),
    [](const auto& info) { return std::string(info.param.name) + info.param.mode->name; });

// 1/(X+7.475) has no image at the first column the report walks (21, x = -7.475), which the scan
// (22..618) never examines: the report lists no discontinuity there, whatever the result tables
// held before. With step 2 (CGA 320x200, or the letter R) the column is 22, x = -7.45.
TEST(Report, ListsOnlyThePointsTheLastStudyFound) {
    const Mode kVgaFast{"VgaLetterR", Adapter::Vga, "R", 30, 67, 12};
    struct Case {
        const Mode* mode;
        const char* function;
        const char* afterReport;  // the key that ends the report's screen-copy step
        const char* dx;
    };
    for (const Case& c : {Case{&kVga, "1/(X+7.475)", "{ENTER}", " .025 "},
                          Case{&kCga320, "1/(X+7.45)", "{ESC}", " .05 "},
                          Case{&kVgaFast, "1/(X+7.45)", "{ENTER}", " .05 "}}) {
        const std::string f = c.function;
        StudyRun alone(f + "{ENTER}O4I" + c.afterReport, *c.mode);
        EXPECT_EQ(alone.Printed(),
                  testing::Report(f, "Discontinuidades aisladas:", {}, c.dx, " .001 "))
            << c.mode->name;
    }
}

// X, and from x = .0375 on a ramp to 2.5E+37 at x = .05: the slope at x = 0 is 1; at x = .025
// the central difference (2.5E+37 - 0) / .05 lies beyond the single range, so the slope shown
// stays the last one, and its tangent is drawn with it.
TEST(DerivativeAtPoint, ASlopeBeyondTheRangeKeepsTheLastSlope) {
    for (const Mode* mode : {&kVga, &kCga640}) {
        StudyRun run("X+ALO(38)*(10*(X-.0375+ABS(X-.0375))){ENTER}O80{ENTER}{RIGHT}", *mode);
        const std::string row = RowText(run.pc(), mode->statusRow);
        EXPECT_EQ(row.substr(0, 14), "x= .025 y'= 1 ") << mode->name;
    }
}

// The integral function of 3E+38 from 0: 45 columns of 7.5E+36 reach 3.375002E+38 at x = 1.125
// (22 of 1.5E+37 reach 3.3E+38 with step 2), and F keeps that value over the rest of the forward
// pass; the backward pass mirrors it.
TEST(IntegralFunction, KeepsItsLastFiniteValueWhereTheSumWouldOverflow) {
    for (const auto& [mode, expected] : {std::pair{&kVga, 3.375002e38f}, {&kCga320, 3.3e38f}}) {
        StudyRun run("3*ALO(38){ENTER}OH0{ENTER}", *mode);
        Program& p = run.program();
        const int s = p.profile.pixelStep;
        const float top = p.results.y(620);
        EXPECT_FLOAT_EQ(top, expected) << mode->name;
        for (int j = kFirstColumn; j <= kLastColumn; j += s) {
            ASSERT_TRUE(std::isfinite(p.results.y(j))) << mode->name << " column " << j;
            EXPECT_LE(std::fabs(p.results.y(j)), top) << mode->name << " column " << j;
        }
        EXPECT_EQ(p.results.y(20), -top) << mode->name;
    }
}

// Twice 2E+38 overflows in single; the second difference of equal stored values is 0, and the
// derived curve is drawn along the X axis.
TEST(SecondDerivative, OfValuesNearTheTopOfTheRangeIsAValue) {
    StudyRun run("2*ALO(38)+X{ENTER}OG", kVga);
    Program& p = run.program();
    for (int j = kFirstColumn + 1; j <= kLastColumn - 1; ++j) {
        ASSERT_EQ(p.results.mark(j), ' ') << "column " << j;
        ASSERT_EQ(p.results.y(j), 0.0f) << "column " << j;
    }
}

}  // namespace
}  // namespace curvarium
