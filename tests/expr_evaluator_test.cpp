/*
 * Evaluates compiled expressions at given x values and checks the results against written values
 * and against ReduceTokens, which works from the same compiled tokens. A test compiles into
 * program.expression, sets program.evalStatus and then calls EvaluateExpression, which reports
 * through that status and its result argument. A defined value leaves kEvaluating in place; a
 * fault sets kNotDefined and leaves the result alone, unless a guard status was in force.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <optional>
#include <string>

#include "core/program.h"
#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/token_reduction.h"

namespace curvarium {

namespace {

// nullopt stands for "not defined".
struct EvalCase {
    EvalCase(std::string text, float x, std::optional<float> expected, float tolerance = 0)
        : text(std::move(text)), x(x), expected(expected), tolerance(tolerance) {}
    std::string text;
    float x;
    std::optional<float> expected;
    float tolerance;  // 0: the value must be bit-identical
};

// GoogleTest finds this through the namespace of EvalCase, so a failing case is reported by its
// text and x rather than as raw bytes.
void PrintTo(const EvalCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" at x=" << c.x;
}

class EvaluationCases : public ::testing::TestWithParam<EvalCase> {
  protected:
    // Program is built on pc, so pc has to be declared first: members are constructed in order of
    // declaration and destroyed in reverse.
    Pc pc;
    Program program{pc};
};

// Marks a result that was never written. It differs from the expected values in the table and is
// exact in binary, so plain equality is enough.
constexpr float kUntouched = 123.25f;

TEST_P(EvaluationCases, ValueOrNotDefined) {
    const EvalCase& c = GetParam();
    CompileExpression(program, c.text);
    ASSERT_EQ(program.evalStatus, status::kOk);
    program.evalStatus = status::kEvaluating;
    float result = kUntouched;
    EvaluateExpression(program, c.x, result);

    float reduced = kUntouched;
    const bool reducedOk = ReduceTokens(program.expression, c.x, reduced);
    if (!c.expected) {
        EXPECT_EQ(program.evalStatus, status::kNotDefined);
        EXPECT_EQ(result, kUntouched);
        EXPECT_FALSE(reducedOk);
        return;
    }
    ASSERT_EQ(program.evalStatus, status::kEvaluating) << "not defined";
    ASSERT_TRUE(reducedOk);
    // Comparing bits tells +0 from -0, which == would not. A tolerance loosens only the check
    // against the written value; both evaluation paths must still agree exactly.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(result), std::bit_cast<std::uint32_t>(reduced));
    if (c.tolerance == 0)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(result), std::bit_cast<std::uint32_t>(*c.expected))
            << result << " != " << *c.expected;
    else
        EXPECT_NEAR(result, *c.expected, c.tolerance);
}

const std::optional<float> kNotDefined;

// Powers group from the left: 2^3^2 is 8^2 = 64. A result too large for a single is a fault, as
// X+X at 3e38 (6e38, limit near 3.4e38), while one too small becomes zero, as X*X at 1e-30.
// TAG(90) is finite and negative because degrees are converted with 3.141593, slightly more than
// pi: the angle lands about 1.63e-7 past pi/2, and -1/1.63e-7 is about -6.14e6.
INSTANTIATE_TEST_SUITE_P(
    Evaluator, EvaluationCases,
    ::testing::Values(
        // Order of reduction.
        EvalCase{"-X^2", 2, -4.0f}, EvalCase{"(-X)^2", 2, 4.0f}, EvalCase{"2^3^2", 0, 64.0f},
        EvalCase{"8/4/2", 0, 1.0f}, EvalCase{"2-3-4", 0, -5.0f}, EvalCase{"X^3", -2, -8.0f},
        EvalCase{"1+2*3^2", 0, 19.0f}, EvalCase{"(SEN(X))+(X*(X+1))", 2, 6.9092975f},
        EvalCase{"0.1+0.2", 0, 0.1f + 0.2f}, EvalCase{"X*X", 1e-30f, 0.0f},
        // The faults.
        EvalCase{"1/X", 0, kNotDefined}, EvalCase{"0/0", 0, kNotDefined},
        EvalCase{"LN(X)", 0, kNotDefined}, EvalCase{"LN(X)", -1, kNotDefined},
        EvalCase{"LOG(X)", -1, kNotDefined}, EvalCase{"LOG(0)", 0, kNotDefined},
        EvalCase{"ASE(X)", 2, kNotDefined}, EvalCase{"ACG(X)", -1.5f, kNotDefined},
        EvalCase{"X^(1/3)", -8, kNotDefined}, EvalCase{"0^(-1)", 0, kNotDefined},
        EvalCase{"X^2", 1e20f, kNotDefined}, EvalCase{"X*X", 1e20f, kNotDefined},
        EvalCase{"X+X", 3e38f, kNotDefined}, EvalCase{"X/0.5", 3e38f, kNotDefined},
        EvalCase{"EXP(89)", 0, kNotDefined}, EvalCase{"ALO(39)", 0, kNotDefined},
        EvalCase{"ALO(38)", 0, 1e38f}, EvalCase{"ALO(-50)", 0, 0.0f},
        EvalCase{"X+1/0", 5, kNotDefined}, EvalCase{"1/X", 1e-45f, kNotDefined},
        // Powers at their edges.
        EvalCase{"0^0", 0, 1.0f}, EvalCase{"0^2", 0, 0.0f}, EvalCase{"(-2)^3", 0, -8.0f},
        EvalCase{"(-2)^(0.5)", 0, kNotDefined}, EvalCase{"X^2", -3, 9.0f},
        EvalCase{"X^0.5", 2, static_cast<float>(std::pow(2.0, 0.5))},
        EvalCase{"X^.5", 0, 0.0f},  // only a negative base needs a whole exponent
        // Functions.
        EvalCase{"ASE(1)", 0, 1.570796f}, EvalCase{"ASE(-1)", 0, -1.570796f},
        EvalCase{"ASG(-1)", 0, -90.0f}, EvalCase{"ASG(1)", 0, 90.0f},
        EvalCase{"ACO(0)", 0, 1.570796f}, EvalCase{"ACG(0)", 0, 90.0f},
        EvalCase{"ACG(-1)", 0, 180.0f}, EvalCase{"ACO(1)", 0, 0.0f},
        EvalCase{"ACO(-0.5)", 0, 2.0943954f, 1e-6f}, EvalCase{"SEG(30)", 0, 0.50000006f},
        EvalCase{"COS(PI)", 0, -1.0f}, EvalCase{"LOG(100)", 0, 2.0f}, EvalCase{"ALO(2)", 0, 100.0f},
        EvalCase{"EXP(1)", 0, 2.7182817f}, EvalCase{"LN(NE)", 0, 1.0f, 1e-6f},
        EvalCase{"ABS(X)", -3.5f, 3.5f}, EvalCase{"ATA(1)", 0, 0.7853982f},
        EvalCase{"TAG(45)", 0, 1.0f, 1e-6f}, EvalCase{"TAG(90)", 0, -6.14e6f, 0.01e6f},
        // The sine, cosine and tangent of huge arguments are values.
        EvalCase{"SEN(X)", 1e30f, static_cast<float>(std::sin(1e30f))},
        EvalCase{"TAN(X)", 3e38f, static_cast<float>(std::tan(3e38f))},
        // The help pages' calculator example.
        EvalCase{"SEN(3.1416/2)+3*(TAN(3.1416/6))^(1/2)-3^(1/3)/(LOG(24/3)-3)", 1, 3.9673078f,
                 2e-6f}));

class Evaluation : public ::testing::Test {
  protected:
    Pc pc;
    Program program{pc};
};

TEST_F(Evaluation, SameExpressionTwiceGivesTheSameValue) {
    CompileExpression(program, "SEN(X)/X+(X-1)^2");
    // This has to be a copy: a reference would compare the expression with itself after the two
    // evaluations.
    const CompiledExpression before = program.expression;
    float first = 0, second = 0;
    program.evalStatus = status::kEvaluating;
    EvaluateExpression(program, 0.7f, first);
    EvaluateExpression(program, 0.7f, second);
    EXPECT_EQ(program.evalStatus, status::kEvaluating);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(first), std::bit_cast<std::uint32_t>(second));
    EXPECT_EQ(program.expression.tokens, before.tokens);
    EXPECT_EQ(program.expression.tokenCount, before.tokenCount);
}

// With kAllocationGuard in force the fault of 1/X at 0 does not become kNotDefined: the status
// stays, screen saving is switched off and the result keeps its 5.
TEST_F(Evaluation, FaultsGoThroughTheTrapGuards) {
    CompileExpression(program, "1/X");
    float result = 5;
    program.evalStatus = status::kAllocationGuard;
    EvaluateExpression(program, 0, result);
    EXPECT_EQ(program.evalStatus, status::kAllocationGuard);
    EXPECT_FALSE(program.options.screenSaveEnabled);
    EXPECT_EQ(result, 5);
}

// A constant part that faults makes the expression defined nowhere, as the reduction finds.
TEST_F(Evaluation, ConstantFaultIsNotDefinedAtEveryX) {
    // The factor 0 does not rescue the sum, because LN(0) faults before the product is formed.
    // Compiling still succeeds, since the syntax is valid.
    CompileExpression(program, "X+LN(0)*0");
    ASSERT_EQ(program.evalStatus, status::kOk);
    for (float x : {-1.0f, 0.0f, 2.0f}) {
        // Set again for each x: the round before left kNotDefined, and the check below could
        // otherwise pass on that old value.
        program.evalStatus = status::kEvaluating;
        float result = 0;
        EvaluateExpression(program, x, result);
        EXPECT_EQ(program.evalStatus, status::kNotDefined);
        EXPECT_FALSE(ReduceTokens(program.expression, x, result));
    }
}

}  // namespace
}  // namespace curvarium
