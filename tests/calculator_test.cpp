/*
 * Drives the calculator dialog with scripted keys and checks both what it shows and what it leaves
 * behind. The fixture paints a caller's screen, keeps a copy of it, and runs the dialog until it
 * closes or the script runs out. Shots taken along the way are searched for text, and most tests
 * end by comparing the screen, colours, cursor, key queue and program state with those from before
 * the call. Parameterized suites separate the three outcomes of a typed line: a result, an
 * undefined calculation, which also closes the dialog, and a syntax error, which goes back to the
 * line.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/program.h"
#include "expr/calculator.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

// The calculator over a stand-in menu screen, black on light grey with some text on it.
class Calculator : public ::testing::Test {
  protected:
    void Run(const std::string& keys) {
        host = std::make_unique<HeadlessHost>(ParseScript(keys).items);
        pc.AttachHost(host.get());
        pc.SetColour(0, 7);
        pc.ClearScreen();
        // Text on every odd row makes a piece of the dialog left behind show up when the screens
        // are compared.
        for (int row = 1; row <= 25; row += 2)
            PrintAt(program, row, 3, "F(x)= x^2-2   línea " + std::to_string(row));
        // Colours and cursor are set last, after the painting, so that the dialog has a known
        // state to give back.
        pc.SetColour(14, 1);
        pc.Locate(7, 12);
        before = pc.text();
        try {
            RunCalculator(program);
        } catch (const RunEnded&) {
            // The keys ran out while the dialog was still waiting for one, so it never closed by
            // itself.
            ended = true;
        }
    }
    // A shot the script never reached makes at() throw, so a check that some text is absent cannot
    // pass on a missing shot.
    const std::string& Shot(const std::string& name) { return host->shots().at(name); }
    bool ShotHas(const std::string& name, const std::string& text) {
        return Shot(name).find(text) != std::string::npos;
    }
    void ExpectClosedCleanly() {
        EXPECT_FALSE(ended);
        EXPECT_EQ(pc.text(), before);
        EXPECT_EQ(pc.pendingKeys(), 0u);
        EXPECT_EQ(program.evalStatus, status::kOk);
        EXPECT_EQ(program.editor.cursorStyle, 0);
        EXPECT_EQ(program.study.studyOutcome, StudyOutcome::kDone);
        // These four values repeat the SetColour and Locate calls in Run; change them together.
        EXPECT_EQ(pc.foreground(), 14);
        EXPECT_EQ(pc.background(), 1);
        EXPECT_EQ(pc.cursorRow(), 7);
        EXPECT_EQ(pc.cursorColumn(), 12);
    }

    Pc pc;
    // Built from pc, so pc has to be declared before it.
    Program program{pc};
    std::unique_ptr<HeadlessHost> host;
    TextScreen before;
    bool ended = false;
};

TEST_F(Calculator, OpensOverTheScreen) {
    Run("{SHOT open}{ESC}");
    EXPECT_TRUE(ShotHas("open", "CALCULADORA"));
    EXPECT_TRUE(ShotHas("open", "<RETURN> Confirma          <ESC> Abandona"));
    EXPECT_TRUE(ShotHas("open", "│ ? "));
    ExpectClosedCleanly();
}

struct ResultCase {
    std::string line;
    // The text right after the colon, where the first place belongs to the sign: " 5 " but "-2 ".
    std::string shown;
};

class CalculatorResults : public Calculator, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(CalculatorResults, ShowsTheResultAndClosesAtTheNextKey) {
    Run(GetParam().line + "{ENTER}{SHOT result}{ENTER}");
    EXPECT_TRUE(ShotHas("result", "         EL RESULTADO ES:" + GetParam().shown))
        << Shot("result");
    ExpectClosedCleanly();
}

// X stands at 1 here, so X*2 gives 2. The long line adds 1 + 2.2795 + 0.6878, which holds only
// with LOG in base ten: LOG(8) - 3 is -2.0969.
INSTANTIATE_TEST_SUITE_P(
    Lines, CalculatorResults,
    // A line of one character is a line to calculate, not an empty one.
    ::testing::Values(ResultCase{"7", " 7 "}, ResultCase{"X", " 1 "}, ResultCase{"2+3", " 5 "},
                      ResultCase{"X*2", " 2 "}, ResultCase{"x-3", "-2 "},
                      ResultCase{"1/4", " .25 "},
                      // the largest single, 2^128 - 2^104, is a value
                      ResultCase{"2^127*1.99999988", " 3.402823E+38 "},
                      ResultCase{"SEN(3.1416/2)+3*(TAN(3.1416/6))^(1/2)-3^(1/3)/(LOG(24/3)-3)",
                                 " 3.967308 "}));

class CalculatorNotDefined : public Calculator,
                             public ::testing::WithParamInterface<std::string> {};

// One key after the box must end the dialog; a return to the line would exhaust the script and set
// ended.
TEST_P(CalculatorNotDefined, ShowsTheBoxAndCloses) {
    Run(GetParam() + "{ENTER}{SHOT box}{ENTER}");
    EXPECT_TRUE(ShotHas("box", "ESTE CALCULO NO ESTA DEFINIDO")) << Shot("box");
    EXPECT_TRUE(ShotHas("box", "STOP !!!"));
    ExpectClosedCleanly();
}

// 2^127*2 and 2^128 both come to 2^128, just past the largest single.
INSTANTIATE_TEST_SUITE_P(Lines, CalculatorNotDefined,
                         ::testing::Values("1/0", "LN(0)", "ALO(39)", "ASE(2)", "2^127*2",
                                           "2^128"));

TEST_F(Calculator, SyntaxErrorReturnsToTheSameLine) {
    // The cursor comes back after the X, so LEFT puts it on the X and the asterisk goes in before
    // it.
    Run("2X{ENTER}{SHOT error}{ENTER}{SHOT back}{LEFT}*{ENTER}{SHOT result}{ENTER}");
    EXPECT_TRUE(ShotHas("error", "HAY UN ERROR DE SINTAXIS")) << Shot("error");
    EXPECT_TRUE(ShotHas("error", "STOP !!!"));
    EXPECT_FALSE(ShotHas("back", "SINTAXIS"));
    EXPECT_TRUE(ShotHas("back", "? 2X ")) << Shot("back");
    EXPECT_TRUE(ShotHas("result", "? 2*X")) << Shot("result");
    EXPECT_TRUE(ShotHas("result", "EL RESULTADO ES: 2 "));
    ExpectClosedCleanly();
}

// Back on the line after the report, the cursor stands where it was and shows its first look;
// the character under it is not wiped.
TEST_F(Calculator, CursorAfterTheReportStaysOnItsCharacter) {
    // The 2 is in column 8 and the X in column 9, where LEFT leaves the cursor. The script stops
    // there on purpose, with the dialog open.
    Run("2X{LEFT}{ENTER}{ENTER}");
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.editor.column, 9);
    EXPECT_EQ(pc.ReadCell(17, 9), 'X');
    EXPECT_EQ(pc.text().Cell(17, 9).bg, 0);
    EXPECT_EQ(pc.text().Cell(17, 8).bg, 3);
}

TEST_F(Calculator, EveryCompileErrorGivesTheSameReport) {
    Run("(X{ENTER}{SHOT four}{ENTER}{ESC}");
    EXPECT_TRUE(ShotHas("four", "HAY UN ERROR DE SINTAXIS"));
    ExpectClosedCleanly();
}

TEST_F(Calculator, ReturnOnAnEmptyLineCloses) {
    Run("{ENTER}");
    ExpectClosedCleanly();
}

TEST_F(Calculator, EscapeClosesAtAnyTime) {
    Run("2+3{ESC}");
    ExpectClosedCleanly();
}

TEST_F(Calculator, TheLineHoldsSixtySevenCharacters) {
    // Of 70 digits typed, the last three are dropped.
    Run(std::string(70, '1') + "{SHOT full}{ESC}");
    EXPECT_EQ(program.editor.buffer, std::string(67, '1'));
    EXPECT_TRUE(ShotHas("full", "? " + std::string(67, '1') + " │"));
    ExpectClosedCleanly();
}

TEST_F(Calculator, KeysTypedInTheDialogDoNotReachTheCaller) {
    Run("2+3{ENTER}{ENTER}");
    ExpectClosedCleanly();
}

}  // namespace
}  // namespace curvarium

namespace curvarium {
namespace {

class CalculatorSyntaxErrors : public Calculator,
                               public ::testing::WithParamInterface<std::string> {};

// Every rejected line, the literal beyond the single range included, shows the same report and
// leaves the line as typed for correction.
TEST_P(CalculatorSyntaxErrors, ShowTheReportAndKeepTheLine) {
    Run(GetParam() + "{ENTER}{SHOT error}{ENTER}{SHOT back}{ESC}");
    EXPECT_TRUE(ShotHas("error", "HAY UN ERROR DE SINTAXIS")) << Shot("error");
    EXPECT_FALSE(ShotHas("back", "SINTAXIS"));
    EXPECT_TRUE(ShotHas("back", "? " + GetParam() + " ")) << Shot("back");
    EXPECT_EQ(program.editor.buffer, GetParam());
    ExpectClosedCleanly();
}

// The last line is 10^39, above 3.402823E+38: as a literal it is a syntax error, while a
// calculation that overflows is an undefined one.
INSTANTIATE_TEST_SUITE_P(Lines, CalculatorSyntaxErrors,
                         ::testing::Values("X)", "SENX", "2,5", "()", "X+", "(X+1)(X-1)",
                                           "1" + std::string(39, '0')));

}  // namespace
}  // namespace curvarium
