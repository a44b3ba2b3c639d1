#include <gtest/gtest.h>

#include <string>

#include "core/program.h"
#include "expr/compile_core.h"
#include "expr/compiler.h"
#include "expr_test_support.h"

namespace curvarium {
namespace {

using testing_support::TokenListText;

// The defaults let a rejected text be listed with its status alone. The text is a std::string, so
// a case can hold a zero byte if its length is given, as "X+\0" with 3 does.
struct CompileCase {
    CompileCase(std::string text, float status, std::string tokens = {}, int maxDepth = 0)
        : text(std::move(text)), status(status), tokens(std::move(tokens)), maxDepth(maxDepth) {}
    std::string text;
    float status;
    std::string tokens;  // checked when status is Ok
    int maxDepth;        // checked when status is Ok
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompileCase. It makes a failing case show its text.
void PrintTo(const CompileCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class CompileCases : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileCases, StatusTokensAndDepth) {
    const CompileCase& c = GetParam();
    CompiledExpression e;
    EXPECT_EQ(CompileText(e, c.text), c.status);
    // After a rejected text the tokens and depth are left unchecked, so nothing here promises what
    // they hold.
    if (c.status == status::kOk) {
        EXPECT_EQ(TokenListText(e), c.tokens);
        EXPECT_EQ(e.maxDepth, c.maxDepth);
        // Tokens occupy indices 1 to tokenCount. Slot 0 and the slots after the last token, up to
        // and including kCapacity, must hold default tokens.
        EXPECT_EQ(e.tokens[0], Token{});
        for (int k = e.tokenCount + 1; k <= CompiledExpression::kCapacity; ++k)
            EXPECT_EQ(e.tokens[static_cast<std::size_t>(k)], Token{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Compiler, CompileCases,
    ::testing::Values(
        // Worked examples.
        CompileCase{"-x^2+2*seg(30)", 0, "( -1 * X ^ 2 + 2 * S ( 30 ) )", 2},
        CompileCase{"exp(-x)/p", 0, "( AN ( -1 * X ) / 3.141593 )", 2},
        // Plain texts, case and signs.
        CompileCase{"", 5}, CompileCase{"x", 0, "( X )", 1},
        CompileCase{"sen(x)", 0, "( SR ( X ) )", 2}, CompileCase{"SEN(X)", 0, "( SR ( X ) )", 2},
        CompileCase{"+X", 0, "( X )", 1}, CompileCase{"-X", 0, "( -1 * X )", 1},
        CompileCase{"(+X)", 0, "( ( X ) )", 2}, CompileCase{"X^(-2)", 0, "( X ^ ( -1 * 2 ) )", 2},
        CompileCase{"ABS(-X)", 0, "( AB ( -1 * X ) )", 2},
        CompileCase{"(((X)))", 0, "( ( ( ( X ) ) ) )", 4},
        CompileCase{"2^3^2", 0, "( 2 ^ 3 ^ 2 )", 1},
        CompileCase{"(SEN(X))+(X*(X+1))", 0, "( ( SR ( X ) ) + ( X * ( X + 1 ) ) )", 3},
        // Digits, points and constants.
        CompileCase{".5", 0, "( 0.5 )", 1}, CompileCase{"5.", 0, "( 5 )", 1},
        CompileCase{"1.25+0.5", 0, "( 1.25 + 0.5 )", 1}, CompileCase{"PI", 0, "( 3.141593 )", 1},
        CompileCase{"P", 0, "( 3.141593 )", 1}, CompileCase{"NE", 0, "( 2.718282 )", 1},
        CompileCase{"2*PI", 0, "( 2 * 3.141593 )", 1}, CompileCase{"EXP(X)", 0, "( AN ( X ) )", 2},
        CompileCase{"ALN(X)", 0, "( AN ( X ) )", 2},
        // A literal too small for a single underflows to a value.
        CompileCase{"0." + std::string(60, '0') + "1", 0, "( 0 )", 1},
        // Every function name and its code.
        CompileCase{"SEG(X)+ASE(X)+ASG(X)+COS(X)+COG(X)+ACO(X)", 0,
                    "( S ( X ) + ASR ( X ) + AS ( X ) + CR ( X ) + C ( X ) + ACR ( X ) )", 2},
        CompileCase{"ACG(X)+TAN(X)+TAG(X)+ATA(X)+ATG(X)+ABS(X)", 0,
                    "( AC ( X ) + TR ( X ) + T ( X ) + AR ( X ) + A ( X ) + AB ( X ) )", 2},
        CompileCase{"LOG(X)+ALO(X)+ALN(X)+LN(X)", 0, "( LO ( X ) + AG ( X ) + AN ( X ) + L ( X ) )",
                    2},
        // Character pairs.
        CompileCase{"2X", 7}, CompileCase{"2(X+1)", 7}, CompileCase{"X2", 7},
        CompileCase{"XSEN(X)", 7}, CompileCase{"(X+1)X", 7}, CompileCase{"SEN(X)2", 7},
        CompileCase{"2*-3", 7}, CompileCase{"X^-2", 7}, CompileCase{"*X", 7},
        CompileCase{"1.2.3", 7}, CompileCase{".", 7}, CompileCase{"1..2", 7}, CompileCase{"XX", 7},
        CompileCase{"X.5", 7}, CompileCase{"(+-X)", 7},
        // A constant against a digit or a point would merge with it into one literal.
        CompileCase{"2PI", 7}, CompileCase{"PI2", 7}, CompileCase{"2P", 7}, CompileCase{"NE.5", 7},
        CompileCase{"PP", 7},
        // Token sequences.
        CompileCase{"(X+1)(X-1)", 5}, CompileCase{"X+", 5}, CompileCase{"()", 7},
        CompileCase{"SEN()", 7},
        // Characters and names.
        CompileCase{"SEN( X)", 3}, CompileCase{"SEN X", 2}, CompileCase{"SENX", 2},
        CompileCase{"SQR(X)", 2}, CompileCase{"LNX", 2}, CompileCase{"2,5", 3}, CompileCase{"E", 3},
        CompileCase{"1E5", 3}, CompileCase{"X\x82", 3}, CompileCase{"\xE3", 3},
        CompileCase{"X+\xFF", 3}, CompileCase{"X\t", 3}, CompileCase{std::string("X+\0", 3), 3},
        // Parentheses.
        CompileCase{"(X", 4}, CompileCase{"X)", 1}, CompileCase{"X)+(X", 1}, CompileCase{"X))", 1},
        // A close that balances the text two characters before its end is refused there, before
        // what follows it is looked at.
        CompileCase{"X)\xB0", 1}, CompileCase{"X)+", 1}, CompileCase{"SEN(X", 4}));

// Texts far past the field widths end with a status and never overrun the token table.
TEST(Compiler, OverlongTextsGiveAStatus) {
    CompiledExpression e;
    std::string sum = "X";
    // Makes 4001 characters and as many operands and operators, so the count must stop within the
    // table while the status reports the failure.
    for (int i = 0; i < 2000; ++i) sum += "+X";
    EXPECT_EQ(CompileText(e, sum), status::kBadTokenSequence);
    EXPECT_LE(e.tokenCount, CompiledExpression::kCapacity);

    std::string signs;
    // Sixty levels would need 4 * 60 + 3 = 243 tokens. The same shape compiles with 22 levels in
    // the next test, so it is the length that gets refused here.
    for (int i = 0; i < 60; ++i) signs += "(-";
    signs += "X" + std::string(60, ')');
    EXPECT_EQ(CompileText(e, signs), status::kBadTokenSequence);

    std::string opens(5000, '(');
    EXPECT_EQ(CompileText(e, opens + "X" + std::string(5000, ')')), status::kBadTokenSequence);
    EXPECT_EQ(CompileText(e, std::string(100000, 'P')), status::kBadCharacterPair);
    // The digits form one literal far beyond the single range, hence kNotDefined. Behind "0." the
    // same digits stay below 1 and compile, however many there are.
    EXPECT_EQ(CompileText(e, std::string(100000, '7')), status::kNotDefined);
    EXPECT_EQ(CompileText(e, "0." + std::string(100000, '7')), status::kOk);
    EXPECT_EQ(CompileText(e, std::string(100000, '\xB0')), status::kIllegalCharacter);
}

// The token table holds 100 tokens, counted with the outer parentheses and with the -1 * that a
// sign after "(" becomes; one more is refused.
TEST(Compiler, TheTokenTableHoldsAHundredTokens) {
    auto terms = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "+X";
        return s;
    };
    struct Case {
        std::string text;
        float status;
    };
    for (const Case& c :
         {Case{"SEN(X)" + terms(47), status::kOk}, Case{"X" + terms(49), status::kBadTokenSequence},
          Case{"-SEN(X)" + terms(46), status::kOk},
          Case{"-X" + terms(48), status::kBadTokenSequence}}) {
        CompiledExpression e;
        EXPECT_EQ(CompileText(e, c.text), c.status) << c.text;
        if (c.status == status::kOk) {
            EXPECT_EQ(e.tokenCount, 100) << c.text;
        }
    }
}

// The longest calculator line of nested signs still fits the token table.
TEST(Compiler, LongestCalculatorLinesFit) {
    CompiledExpression e;
    std::string signs;
    // Twenty-two levels take 44 characters to open, one for X and 22 to close: exactly the 67
    // allowed below.
    for (int i = 0; i < 22; ++i) signs += "(-";
    signs += "X" + std::string(22, ')');
    ASSERT_LE(signs.size(), 67u);
    EXPECT_EQ(CompileText(e, signs), status::kOk);
    // A level costs four tokens: the opening parenthesis, -1, * and the closing one. X and the
    // outer pair add three, giving 91.
    EXPECT_EQ(e.tokenCount, 4 * 22 + 3);
}

// Each byte alone, and next to X, gives a status; only a few compile.
TEST(Compiler, EveryByteGivesAStatus) {
    CompiledExpression e;
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const float s = CompileText(e, one);
        const bool accepted =
            (b >= '0' && b <= '9') || b == 'x' || b == 'X' || b == 'p' || b == 'P';
        EXPECT_EQ(s == status::kOk, accepted) << "byte " << b;
        // These two results are ignored on purpose of coverage: the calls just have to return for
        // any byte, between two operands and inside an unclosed function call.
        CompileText(e, "X" + one + "X");
        CompileText(e, "SEN(" + one);
    }
}

// Program is constructed from pc, so pc must be declared before it.
class ProgramCompile : public ::testing::Test {
  protected:
    Pc pc;
    Program program{pc};
};

TEST_F(ProgramCompile, WritesTheStatusCellWhateverItHeld) {
    // Starts from a value that neither call should leave, so a compile that forgets to write the
    // cell shows up. The second text then checks that an earlier success is overwritten.
    program.evalStatus = 42;
    CompileExpression(program, "x^2-2");
    EXPECT_EQ(program.evalStatus, status::kOk);
    CompileExpression(program, "2X");
    EXPECT_EQ(program.evalStatus, status::kBadCharacterPair);
}

TEST_F(ProgramCompile, LiteralBeyondTheSingleRangeIsNotDefined) {
    CompileExpression(program, "1" + std::string(39, '0'));
    EXPECT_EQ(program.evalStatus, status::kNotDefined);
    CompileExpression(program, "X+340282356779733661637539395458142568447");
    EXPECT_EQ(program.evalStatus, status::kOk);  // rounds to the largest single
    // Whatever the status cell held before: a guard left there is not this fault's road.
    for (const float held : {status::kPrintingGuard, status::kAllocationGuard}) {
        program.evalStatus = held;
        program.options.screenSaveEnabled = true;
        CompileExpression(program, "1" + std::string(39, '0'));
        EXPECT_EQ(program.evalStatus, status::kNotDefined) << held;
        EXPECT_TRUE(program.options.screenSaveEnabled) << held;
    }
}

}  // namespace
}  // namespace curvarium
