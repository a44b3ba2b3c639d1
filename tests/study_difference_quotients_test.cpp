// The derivative graphs' values at one column, on hand-made column tables of the default axes
// (X from -7.5 to 7.5, Y from -4 to 4, both units 1: column 320 is x = 0, one column is 1/40),
// and on X axes whose numbers a float does not hold exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "column_tables.h"
#include "study/difference_quotients.h"

namespace curvarium {
namespace {

constexpr float kDefaultYRange = 8;

using testing::Plotted;

double Square(double x) {
    return static_cast<float>(x * x);
}

float ColumnX(int column) {
    return static_cast<float>(column - 320) / 40.0f;
}

struct SquareCase {
    const char* name;
    int step;
};

class DerivativesOfTheSquare : public ::testing::TestWithParam<SquareCase> {};

// The central difference of x^2 is 2x exactly in real numbers, so the derivative is the straight
// line through the origin; the second difference is the constant 2. Both only where the chords
// stay below the window's height of 8 per unit, that is for |x| below 4.
TEST_P(DerivativesOfTheSquare, AreTheLineThroughTheOriginAndTheConstantTwo) {
    const int s = GetParam().step;
    Plotted p(Square, s);
    int withValue = 0;
    for (int j = kFirstColumn + s; j <= kLastColumn - s; j += s) {
        const float x = ColumnX(j);
        const DerivedValue first = DerivativeAt(p.view, DerivativeOrder::First, j, kDefaultYRange);
        const DerivedValue second =
            DerivativeAt(p.view, DerivativeOrder::Second, j, kDefaultYRange);
        // The steeper chord is the outer one: 2|x| + h.
        const bool steep = std::fabs(x) + s / 80.0 >= 4 - 1e-4;
        if (std::fabs(std::fabs(x) + s / 80.0 - 4) < 1e-3) continue;  // rounding decides
        ASSERT_EQ(first.kind, steep ? DerivedKind::Steep : DerivedKind::Value) << j;
        ASSERT_EQ(second.kind, first.kind) << j;
        if (steep) continue;
        ++withValue;
        EXPECT_NEAR(first.value, 2 * x, 2e-4) << j;
        EXPECT_NEAR(second.value, 2, 0.02) << j;
    }
    EXPECT_GT(withValue, 300 / s);
    EXPECT_EQ(DerivativeAt(p.view, DerivativeOrder::First, 320, kDefaultYRange).value, 0.0f)
        << "through the origin exactly: the neighbours of x = 0 hold the same value";
}

INSTANTIATE_TEST_SUITE_P(Steps, DerivativesOfTheSquare,
                         ::testing::Values(SquareCase{"step1", 1}, SquareCase{"step2", 2},
                                           SquareCase{"step4", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DerivativeAt, UsesTheStoredValuesInTheWrittenOrder) {
    Plotted p([](double) { return 0.0; });
    p.values[300 - kFirstColumn] = 1.0f;
    p.values[301 - kFirstColumn] = 1.5f;
    p.values[302 - kFirstColumn] = 3.0f;
    p.view.xUnit = 10;  // h = 10 / 40 = 0.25, exact in binary
    // ((3 - 1.5) + (1.5 - 1)) / (1 * 10 * 2) * 40 = 4; (1 - 3 + 3) / 0.25^2 = 16.
    EXPECT_EQ(DerivativeAt(p.view, DerivativeOrder::First, 301, 8).value, 4.0f);
    EXPECT_EQ(SecondDifference(p.view, 301), 16.0f);
    // The one-sided slopes are (1 - 1.5) / 10 * 40 = -2 and (3 - 1.5) / 10 * 40 = 6: a slope
    // exactly at the limit is too steep already, one just below it leaves a value.
    EXPECT_EQ(DerivativeAt(p.view, DerivativeOrder::First, 301, 6).kind, DerivedKind::Steep);
    EXPECT_EQ(DerivativeAt(p.view, DerivativeOrder::First, 301, 6.001f).kind, DerivedKind::Value);
    p.view.step = 2;  // the neighbours are now 299 and 303, both 0
    EXPECT_EQ(DerivativeAt(p.view, DerivativeOrder::First, 301, 8).value, 0.0f);
    EXPECT_EQ(SecondDifference(p.view, 301), -12.0f) << "(0 - 3 + 0) / 0.5^2";
}

// Y(j - s) - 2 Y(j) first, then Y(j + s): with 2, 1 and 2^-25 the first difference is 0 and the
// small neighbour survives; starting from the right one, 2^-25 - 2 rounds to -2 and it is lost.
TEST(SecondDifference, TakesTheLeftNeighbourFirst) {
    Plotted p([](double) { return 0.0; });
    p.view.xUnit = 10;  // h = 0.25
    p.values[300 - kFirstColumn] = 2.0f;
    p.values[301 - kFirstColumn] = 1.0f;
    p.values[302 - kFirstColumn] = std::ldexp(1.0f, -25);
    EXPECT_EQ(SecondDifference(p.view, 301), std::ldexp(1.0f, -21));
    // The mirror image: the small value on the left is lost to the 2 on the right.
    p.values[300 - kFirstColumn] = std::ldexp(1.0f, -25);
    p.values[302 - kFirstColumn] = 2.0f;
    EXPECT_EQ(SecondDifference(p.view, 301), 0.0f);
}

TEST(SecondDifference, OfValuesNearTheTopOfTheRangeIsFormedInDouble) {
    // 2 * 2E+38 overflows a single; the second difference of three equal values is 0, and that
    // of 2E+38, 2.0000001E+38, 2E+38 (a step of one unit in the last place, 2^104) a value.
    Plotted p([](double) { return 2e38; });
    EXPECT_EQ(SecondDifference(p.view, 301), 0.0f);
    const float top = std::nextafter(2e38f, 3e38f);
    p.values[301 - kFirstColumn] = top;
    EXPECT_FLOAT_EQ(SecondDifference(p.view, 301),
                    static_cast<float>(-2.0 * (double{top} - 2e38f) * 1600));
}

// On axes whose numbers a float does not hold exactly the order of each operation shows in the
// last bit; the expected singles are worked out apart from the program (see column_tables.h).
struct OrderCase {
    int column;
    float value;
};

// X^2/3 on X from -2 to 5: (Y(j - 1) - 2 Y(j)) + Y(j + 1), over h^2. Adding the two neighbours
// first gives another single at each of these columns (.66553068 at 21, .66377932 at 24, ...),
// enough to move pixels of the final screen.
TEST(DerivativeAt, SecondDifferenceAddsItsTermsInTheWrittenOrder) {
    Plotted p(testing::XSquaredThird, 1, testing::kXFromMinus2To5);
    for (const OrderCase& c :
         {OrderCase{21, 0.6646550297737122f}, OrderCase{24, 0.6646550297737122f},
          OrderCase{26, 0.6664063930511475f}, OrderCase{38, 0.6681578159332275f}})
        EXPECT_EQ(SecondDifference(p.view, c.column), c.value) << c.column;
}

// X*SEN(X)/2 on X from -8.2 to 4: the rise is the sum of the two one-column rises, not
// Y(j + 1) - Y(j - 1) at once, which differs at these four columns (1.5861012 at 268, ...).
TEST(DerivativeAt, CentralSlopeAddsTheTwoRises) {
    Plotted p(testing::XSinXHalf, 1, testing::kXFromMinus8p2To4);
    for (const OrderCase& c :
         {OrderCase{268, 1.5861012935638428f}, OrderCase{269, 1.5659468173980713f},
          OrderCase{423, -0.005665552336722612f}, OrderCase{578, -1.574957251548767f}})
        EXPECT_EQ(DerivativeAt(p.view, DerivativeOrder::First, c.column, 8).value, c.value)
            << c.column;
}

struct ColumnKinds {
    const char* name;
    std::function<double(double)> f;
    float yRange;
    int column;
    DerivedKind kind;
};

class DerivedKindAtAColumn : public ::testing::TestWithParam<ColumnKinds> {};

TEST_P(DerivedKindAtAColumn, FollowsTheImagesAndTheSlopeLimit) {
    const ColumnKinds& c = GetParam();
    Plotted p(c.f);
    for (DerivativeOrder order : {DerivativeOrder::First, DerivativeOrder::Second})
        EXPECT_EQ(DerivativeAt(p.view, order, c.column, c.yRange).kind, c.kind);
}

const auto kInverse = [](double x) { return x == 0 ? NAN : static_cast<float>(1 / x); };
const auto kLogarithm = [](double x) { return x <= 0 ? NAN : static_cast<float>(std::log(x)); };
const auto kHundredX = [](double x) { return static_cast<float>(100 * x); };

// 1/X: x = 0 (column 320) has no image, so neither have its neighbours' derivatives; the next
// columns out climb 20 units in one column: "-> ± ∞". LN(X): the first column with an image
// has no left neighbour. 100*X climbs 100 units per unit, beyond a window 8 units high.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedKindAtAColumn,
    ::testing::Values(ColumnKinds{"inverseAtZero", kInverse, 8, 320, DerivedKind::NoImage},
                      ColumnKinds{"inverseLeftOfZero", kInverse, 8, 319, DerivedKind::NoImage},
                      ColumnKinds{"inverseRightOfZero", kInverse, 8, 321, DerivedKind::NoImage},
                      ColumnKinds{"inverseTwoLeft", kInverse, 8, 318, DerivedKind::Steep},
                      ColumnKinds{"inverseTwoRight", kInverse, 8, 322, DerivedKind::Steep},
                      ColumnKinds{"inverseFarOut", kInverse, 8, 120, DerivedKind::Value},
                      ColumnKinds{"logFirstImage", kLogarithm, 8, 321, DerivedKind::NoImage},
                      ColumnKinds{"logNext", kLogarithm, 8, 322, DerivedKind::Steep},
                      ColumnKinds{"logAtOne", kLogarithm, 8, 360, DerivedKind::Value},
                      ColumnKinds{"hundredXLeft", kHundredX, 8, 21, DerivedKind::Steep},
                      ColumnKinds{"hundredXMiddle", kHundredX, 8, 320, DerivedKind::Steep},
                      ColumnKinds{"hundredXTallWindow", kHundredX, 200, 320, DerivedKind::Value}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DerivativeAt, OfTheInverseFarFromZeroIsMinusOneOverXSquared) {
    Plotted p(kInverse);
    const DerivedValue m = DerivativeAt(p.view, DerivativeOrder::First, 120, 8);  // x = -5
    EXPECT_NEAR(m.value, -0.04, 1e-4);
    const DerivedValue m2 = DerivativeAt(p.view, DerivativeOrder::Second, 120, 8);
    EXPECT_NEAR(m2.value, 2 / -125.0, 2e-3);
}

}  // namespace
}  // namespace curvarium
