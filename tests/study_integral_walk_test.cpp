// The integral function's rectangle sums on hand-made column tables of the default axes (X from
// -7.5 to 7.5 with unit 1: column 320 is x = 0, one column is h = 1/40), and on an X axis whose
// numbers a float does not hold exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "column_tables.h"
#include "study/integral_walk.h"

namespace curvarium {
namespace {

using testing::Plotted;

std::vector<IntegralStep> Walk(const ColumnView& view, int start) {
    IntegralWalk walk(view, start);
    std::vector<IntegralStep> steps;
    while (auto step = walk.Next()) steps.push_back(*step);
    return steps;
}

std::map<int, float> Values(const std::vector<IntegralStep>& steps) {
    std::map<int, float> f;
    for (const IntegralStep& s : steps) f[s.column] = s.sum;
    return f;
}

double ColumnX(int column) {
    return (column - 320) / 40.0;
}

TEST(IntegralWalk, WalksRightToTheEndThenLeftFromTheStart) {
    Plotted p([](double) { return 1.0; }, 2);
    const std::vector<IntegralStep> steps = Walk(p.view, 400);
    ASSERT_EQ(steps.size(), 300u);
    EXPECT_EQ(steps.front().fromColumn, 400);
    EXPECT_EQ(steps.front().column, 402);
    EXPECT_EQ(steps[109].column, 620);
    EXPECT_EQ(steps[110].fromColumn, 400) << "the backward pass starts again at a";
    EXPECT_EQ(steps[110].column, 398);
    EXPECT_EQ(steps[110].previousSum, 0.0f) << "and from F = 0";
    EXPECT_EQ(steps.back().column, 20);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (i == 110) continue;
        EXPECT_EQ(steps[i].previousSum, steps[i - 1].sum) << i;
    }
}

// f = 1 from a = 0: F(x) = x up to one column width, a straight line through the origin.
TEST(IntegralWalk, OfOneFromZeroIsTheDiagonal) {
    Plotted p([](double) { return 1.0; });
    const std::map<int, float> f = Values(Walk(p.view, 320));
    ASSERT_EQ(f.size(), 600u);
    for (auto [column, value] : f) EXPECT_NEAR(value, ColumnX(column), 0.025 + 1e-5) << column;
    EXPECT_NEAR(f.at(620), 7.5, 1e-4);
    EXPECT_NEAR(f.at(20), -7.5, 1e-4);
}

// f = X from 0: right of 0, F at column 320 + k is h^2 (1 + ... + k) = x^2/2 + h x / 2, and left
// of it the same by symmetry: each column's contribution to the left is the mirror of its
// counterpart's to the right.
TEST(IntegralWalk, OfXFromZeroIsHalfTheSquareAndSymmetric) {
    Plotted p([](double x) { return x; });
    const std::map<int, float> f = Values(Walk(p.view, 320));
    for (int k = 1; k <= 300; ++k) {
        const double x = k / 40.0;
        ASSERT_EQ(f.at(320 - k), f.at(320 + k)) << k;
        EXPECT_NEAR(f.at(320 + k), x * x / 2, x / 80 + 1e-4) << k;
    }
}

// X*SEN(X)/2 on X from -8.2 to 4, from column 320: each step is Y(j) * s * xUnit / 40 in this
// order. Y(j) * h, or the division before the unit, give other singles at these columns
// (-.051127039 at 31, -.92796099 at 20, ...); the values were worked out apart from the program
// (see column_tables.h).
TEST(IntegralWalk, StepsOnAnAxisAFloatDoesNotHoldKeepTheWrittenOrder) {
    Plotted p(testing::XSinXHalf, 1, testing::kXFromMinus8p2To4);
    const std::map<int, float> f = Values(Walk(p.view, 320));
    EXPECT_EQ(f.at(31), -0.05112704634666443f);
    EXPECT_EQ(f.at(33), 0.10981762409210205f);
    EXPECT_EQ(f.at(20), -0.9279611110687256f);
    EXPECT_EQ(f.at(620), 1.8660887479782104f);
}

// Started at the right end of the axis, the forward pass has nothing to walk: the backward pass
// builds F over the whole axis.
TEST(IntegralWalk, FromTheRightEndOnlyWalksBackward) {
    for (int s : {1, 2, 4}) {
        Plotted p([](double) { return 2.0; }, s);
        const std::vector<IntegralStep> steps = Walk(p.view, 620);
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(600 / s)) << s;
        EXPECT_EQ(steps.front().fromColumn, 620);
        EXPECT_EQ(steps.front().column, 620 - s);
        EXPECT_EQ(steps.back().column, 20);
        EXPECT_NEAR(steps.back().sum, -30, 1e-3) << "the integral of 2 from 7.5 to -7.5";
    }
}

struct FailureCase {
    const char* name;
    std::function<double(double)> f;
    int start;
    int failingColumn;
    std::size_t stepsBefore;  // columns walked with an image before the failing one
};

class IntegralWalkFailure : public ::testing::TestWithParam<FailureCase> {};

// The walk covers the whole axis, so a column without image anywhere stops it, even when the
// start lies where the function is defined: the first such column met, the forward pass first.
TEST_P(IntegralWalkFailure, StopsAtTheFirstColumnWithoutImage) {
    const FailureCase& c = GetParam();
    Plotted p(c.f);
    IntegralWalk walk(p.view, c.start);
    std::size_t walked = 0;
    std::optional<IntegralStep> step;
    while ((step = walk.Next()) && !step->noImage) ++walked;
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->column, c.failingColumn);
    EXPECT_EQ(walked, c.stepsBefore);
    EXPECT_FALSE(walk.Next().has_value()) << "nothing more after the failure";
}

const auto kInverse = [](double x) { return x == 0 ? NAN : 1 / x; };
const auto kLogarithm = [](double x) { return x <= 0 ? NAN : std::log(x); };

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegralWalkFailure,
    ::testing::Values(FailureCase{"inverseFromTwo", kInverse, 400, 320, 220 + 79},
                      FailureCase{"inverseFromMinusTwo", kInverse, 240, 320, 79},
                      FailureCase{"logFromOne", kLogarithm, 360, 320, 260 + 39},
                      FailureCase{"logFromTheRightEnd", kLogarithm, 620, 320, 299}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntegralWalk, AStartColumnWithoutImageIsTheFirstStep) {
    // 1/x from a = -0.01: the start column is x = 0, which has no image.
    Plotted p([](double x) { return 1 / x; });
    const std::vector<IntegralStep> steps = Walk(p.view, 320);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(steps[0].noImage);
    EXPECT_EQ(steps[0].column, 320);
}

TEST(IntegralWalk, AColumnWhoseSumWouldOverflowKeepsTheLastSum) {
    // 3E+38 times 1/40 per column: 45 columns reach 3.375002E+38, the 46th would pass the range.
    Plotted p([](double) { return 3e38; });
    const std::map<int, float> f = Values(Walk(p.view, 320));
    EXPECT_FLOAT_EQ(f.at(365), 3.375002e38f);
    EXPECT_EQ(f.at(366), f.at(365));
    EXPECT_EQ(f.at(620), f.at(365));
    EXPECT_EQ(f.at(20), -f.at(365));
    // With step 2 the product 3E+38 * 2 overflows in single, the column's area 1.5E+37 does not.
    Plotted wide([](double) { return 3e38; }, 2);
    EXPECT_FLOAT_EQ(Values(Walk(wide.view, 320)).at(322), 1.5e37f);
}

}  // namespace
}  // namespace curvarium
