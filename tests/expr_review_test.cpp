// The exact cells and colours of the syntax-error report and the calculator, the degree
// constants of the evaluator, and the compiler's edge cases around points, depth and signs.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "app/startup.h"
#include "core/program.h"
#include "expr/calculator.h"
#include "expr/compile_core.h"
#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/syntax_error.h"
#include "expr/token_reduction.h"
#include "expr_test_support.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/cp437.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

using testing_support::TokenListText;

// Runs one dialog over a plain black-on-grey screen; when the keys run out the dialog is left
// waiting, so the cells it drew can be read.
class Dialog : public ::testing::Test {
  protected:
    void Start(const std::string& keys) {
        host = std::make_unique<HeadlessHost>(ParseScript(keys).items);
        pc.AttachHost(host.get());
        pc.SetColour(0, 7);
        pc.ClearScreen();
    }
    template <typename Procedure>
    bool RunUntilWaiting(Procedure procedure) {
        try {
            procedure(program);
        } catch (const RunEnded&) {
            return true;
        }
        return false;
    }
    // The text at (row, column) in code page 437, with the colours of each of its cells.
    void ExpectText(int row, int column, const std::string& utf8, int fg, int bg,
                    bool blink = false) {
        const std::string text = Cp437(utf8);
        for (std::size_t k = 0; k < text.size(); ++k) {
            const int c = column + static_cast<int>(k);
            const TextCell cell = pc.text().Cell(row, c);
            EXPECT_EQ(cell.ch, static_cast<std::uint8_t>(text[k])) << row << "," << c;
            EXPECT_EQ(cell.fg, fg) << row << "," << c;
            EXPECT_EQ(cell.bg, bg) << row << "," << c;
            EXPECT_EQ(cell.blink, blink) << row << "," << c;
        }
    }
    // The frame of DrawBox(column, row, width, height), black on cyan.
    void ExpectFrame(int column, int row, int width, int height) {
        const std::string bar = [&] {
            std::string b;
            for (int k = 0; k < width - 2; ++k) b += "─";
            return b;
        }();
        ExpectText(row, column, "┌" + bar + "┐", 0, 3);
        for (int r = row + 1; r <= row + height - 2; ++r) {
            ExpectText(r, column, "│", 0, 3);
            ExpectText(r, column + width - 1, "│", 0, 3);
        }
        ExpectText(row + height - 1, column, "└" + bar + "┘", 0, 3);
        EXPECT_EQ(pc.text().Cell(row + 1, column + width).bg, 0);
        EXPECT_EQ(pc.text().Cell(row + 1, column + width).fg, 8);
        EXPECT_EQ(pc.text().Cell(row + height, column + width + 1).fg, 8);
    }

    Pc pc;
    Program program{pc};
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(Dialog, SyntaxErrorBoxCellsAndColours) {
    Start("");
    program.evalStatus = status::kBadCharacterPair;
    ASSERT_TRUE(RunUntilWaiting(ShowSyntaxError));
    EXPECT_EQ(pc.beepCount(), 1);
    ExpectFrame(25, 9, 32, 7);
    ExpectText(11, 37, "STOP !!!", 4, 3, true);
    ExpectText(13, 29, "HAY UN ERROR DE SINTAXIS", 0, 3);
}

TEST_F(Dialog, CalculatorOpeningCellsAndFirstCursor) {
    Start("");
    ASSERT_TRUE(RunUntilWaiting(RunCalculator));
    ExpectFrame(4, 13, 73, 9);
    ExpectText(15, 35, "CALCULADORA", 0, 3);
    ExpectText(19, 20, "<RETURN> Confirma          <ESC> Abandona", 0, 3);
    ExpectText(17, 6, "? ", 0, 3);
    // The first cursor: a blank on black, the foreground (black) unchanged.
    ExpectText(17, 8, " ", 0, 0);
    ExpectText(17, 9, " ", 0, 3);
    EXPECT_EQ(program.editor.cursorStyle, 1);
    EXPECT_EQ(program.editor.firstColumn, 8);
    EXPECT_EQ(program.editor.lastColumn, 74);
    EXPECT_EQ(program.editor.row, 17);
}

TEST_F(Dialog, CalculatorResultLineWipesTheKeyLine) {
    Start("x-3{ENTER}");
    ASSERT_TRUE(RunUntilWaiting(RunCalculator));
    ExpectText(19, 20, "         EL RESULTADO ES:-2 " + std::string(13, ' '), 0, 3);
    ExpectText(19, 61, " ", 0, 3);
}

TEST_F(Dialog, CalculatorNotDefinedBoxCellsAndColours) {
    Start("LN(0){ENTER}");
    ASSERT_TRUE(RunUntilWaiting(RunCalculator));
    EXPECT_EQ(pc.beepCount(), 1);
    ExpectFrame(23, 9, 36, 7);
    ExpectText(11, 37, "STOP !!!", 4, 3, true);
    ExpectText(13, 26, "ESTE CALCULO NO ESTA DEFINIDO", 0, 3);
    EXPECT_EQ(program.evalStatus, status::kNotDefined);
}

// The help pages leave their own colours in force; the line typed afterwards is still black on
// cyan, and the cursor after it cyan on black.
TEST_F(Dialog, CalculatorLineKeepsItsColoursAfterTheHelp) {
    Start("1{F1}{ESC}2");
    ASSERT_TRUE(RunUntilWaiting(RunCalculator));
    ExpectText(17, 8, "12", 0, 3);
    ExpectText(17, 10, " ", 3, 0);
}

// After the calculator the menu screen and its colours come back, from the running program.
TEST(CalculatorInTheProgram, MenuScreenComesBackUnchanged) {
    Pc pc;
    HeadlessHost host(
        ParseScript("{ENTER}{ENTER}{ENTER}{SHOT menu}{F5}2+3{ENTER}{SHOT calc}{ENTER}{SHOT after}")
            .items);
    pc.AttachHost(&host);
    Program program(pc);
    EXPECT_THROW(RunProgram(program), RunEnded);
    EXPECT_NE(host.shots().at("calc").find("EL RESULTADO ES: 5 "), std::string::npos);
    EXPECT_EQ(host.shots().at("after"), host.shots().at("menu"));
}

// Values that show the degree conversion uses the single 3.141593, not pi, and that the exact
// arguments of the arc sine and arc cosine give their constants.
struct DegreeCase {
    const char* text;
    std::uint32_t bits;
};

class DegreeConstants : public ::testing::TestWithParam<DegreeCase> {
  protected:
    Pc pc;
    Program program{pc};
};

TEST_P(DegreeConstants, BitExact) {
    CompileExpression(program, GetParam().text);
    ASSERT_EQ(program.evalStatus, status::kOk);
    program.evalStatus = status::kEvaluating;
    float result = 0;
    EvaluateExpression(program, 0, result);
    ASSERT_EQ(program.evalStatus, status::kEvaluating);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(result), GetParam().bits)
        << result << " (" << std::bit_cast<float>(GetParam().bits) << " expected)";
}

INSTANTIATE_TEST_SUITE_P(
    Evaluator, DegreeConstants,
    ::testing::Values(DegreeCase{"ATG(1)", 0x4233ffff},     // 44.999996, not 45
                      DegreeCase{"ASG(0.5)", 0x41effffe},   // 29.999996
                      DegreeCase{"ACG(0.5)", 0x426ffffe},   // 59.999992
                      DegreeCase{"COG(60)", 0x3efffffd},    // 0.49999991
                      DegreeCase{"ACO(-0.5)", 0x40060a93},  // 2.0943954
                      DegreeCase{"SEG(30)", 0x3f000001},    // 0.50000006
                      DegreeCase{"ASE(1)", std::bit_cast<std::uint32_t>(1.570796f)},
                      DegreeCase{"ASE(-1)", std::bit_cast<std::uint32_t>(-1.570796f)},
                      DegreeCase{"ACO(0)", std::bit_cast<std::uint32_t>(1.570796f)},
                      DegreeCase{"ACG(0)", std::bit_cast<std::uint32_t>(90.0f)},
                      DegreeCase{"ACG(-1)", std::bit_cast<std::uint32_t>(180.0f)},
                      DegreeCase{"ASG(1)", std::bit_cast<std::uint32_t>(90.0f)},
                      DegreeCase{"ASG(-1)", std::bit_cast<std::uint32_t>(-90.0f)},
                      DegreeCase{"LOG(1000)", std::bit_cast<std::uint32_t>(3.0f)},
                      // ln 2 / ln 10 rounded once; rounding both logarithms first gives 0.30102998
                      DegreeCase{"LOG(2)", 0x3e9a209b},
                      // v^2 is a power, stored as a single before 1 - v^2 (unrounded: 0x3f9841af)
                      DegreeCase{"ASE(0.928184688)", 0x3f9841ae}));

// More compiler edge cases: points and the point counter, where a close paren ends the outer
// pair, and signs in front of groups and functions.
struct EdgeCase {
    std::string text;
    float status;
    std::string tokens;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class CompilerEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(CompilerEdges, StatusAndTokens) {
    CompiledExpression e;
    EXPECT_EQ(CompileText(e, GetParam().text), GetParam().status);
    if (GetParam().status == status::kOk) {
        EXPECT_EQ(TokenListText(e), GetParam().tokens);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Compiler, CompilerEdges,
    ::testing::Values(
        // The point counter starts again after every character that is not a digit.
        EdgeCase{"1.5+2.5", 0, "( 1.5 + 2.5 )"}, EdgeCase{"X+.5", 0, "( X + 0.5 )"},
        EdgeCase{"-.5", 0, "( -1 * 0.5 )"}, EdgeCase{"(1.)", 0, "( ( 1 ) )"},
        EdgeCase{"1.23.4", 7, ""}, EdgeCase{".5.", 7, ""}, EdgeCase{"5..", 7, ""},
        EdgeCase{"X+.", 7, ""}, EdgeCase{"(.)", 7, ""},
        // A ")" that closes the outer pair with more text after it.
        EdgeCase{"(X))+X", 1, ""}, EdgeCase{"X)(X", 1, ""}, EdgeCase{"((X)", 4, ""},
        // Signs after every "(", the outer one included; a "+" goes, a "-" becomes -1 *.
        EdgeCase{"-(-X)", 0, "( -1 * ( -1 * X ) )"}, EdgeCase{"SEN(-X)", 0, "( SR ( -1 * X ) )"},
        EdgeCase{"+(+X)", 0, "( ( X ) )"}, EdgeCase{"-SEN(X)", 0, "( -1 * SR ( X ) )"},
        // Upper-casing touches only a to z.
        EdgeCase{"ln(x)", 0, "( L ( X ) )"}, EdgeCase{"ne", 0, "( 2.718282 )"},
        EdgeCase{"exp(x)", 0, "( AN ( X ) )"},
        // EXP( is rewritten before its P could be; EXP without "(" leaves a P that becomes pi.
        EdgeCase{"EXP", 7, ""}, EdgeCase{"NE*P", 0, "( 2.718282 * 3.141593 )"}));

}  // namespace
}  // namespace curvarium
