#include <gtest/gtest.h>

#include <cmath>

#include "pair/area_step.h"
#include "pair_fixture.h"

namespace curvarium {
namespace {

using testing::PairTables;

// The area summed as the study sums it, over the columns lower + s .. upper.
float Area(const PairTables& t, int lower, int upper) {
    float area = 0;
    for (int c = lower + t.first.step; c <= upper; c += t.first.step)
        area = area + AreaStep(t.first, t.second, c);
    return area;
}

PairTables XAndZero(int step = 1) {
    PairTables t(step);
    t.FillFirst([](float x, float& y) {
        y = x;
        return true;
    });
    return t;
}

TEST(AreaStep, OneStepIsTheTrapezoidOfTheDifference) {
    PairTables t;
    t.values1[PairTables::Index(300)] = 1;
    t.values1[PairTables::Index(301)] = 2;
    t.values2[PairTables::Index(300)] = 0.5f;
    t.values2[PairTables::Index(301)] = 0.5f;
    // |(2 + 1) - (0.5 + 0.5)| * 1 / 80 * 1
    EXPECT_EQ(AreaStep(t.first, t.second, 301), 0.025f);
    // The first function below the second counts positively as well.
    std::swap(t.values1, t.values2);
    EXPECT_EQ(AreaStep(t.first, t.second, 301), 0.025f);
    t.first.xUnit = t.second.xUnit = 2;
    EXPECT_EQ(AreaStep(t.first, t.second, 301), 0.05f);
}

// X*SEN(X)/2 and X^2/3 on X from -8.2 to 4: |sum - sum| * s / 80 * xUnit in this order. The
// unit taken before the division gives another single at column 21 (.37594348), the
// differences of the two functions taken first another at 22 (.37334460); the values were
// worked out apart from the program (see column_tables.h).
TEST(AreaStep, OnAnAxisAFloatDoesNotHoldTheTermsKeepTheWrittenOrder) {
    PairTables t(1, testing::kXFromMinus8p2To4);
    t.FillFirst([](float x, float& y) {
        y = static_cast<float>(testing::XSinXHalf(x));
        return true;
    });
    t.FillSecond([](float x, float& y) {
        y = static_cast<float>(testing::XSquaredThird(x));
        return true;
    });
    EXPECT_EQ(AreaStep(t.first, t.second, 21), 0.37594345211982727f);
    EXPECT_EQ(AreaStep(t.first, t.second, 22), 0.3733445405960083f);
    EXPECT_EQ(Area(t, 20, 620), 65.86012268066406f);
}

TEST(AreaStep, WithStepTwoTheTrapezoidIsTwiceAsWide) {
    PairTables t(2);
    t.values1[PairTables::Index(300)] = 1;
    t.values1[PairTables::Index(301)] = 50;  // never plotted with step 2
    t.values1[PairTables::Index(302)] = 1;
    EXPECT_EQ(AreaStep(t.first, t.second, 302), 0.05f);
}

TEST(AreaStep, XAndZeroFromZeroToOneIsAHalf) {
    // Columns 320 to 360, 40 steps of 0.025.
    EXPECT_NEAR(Area(XAndZero(), 320, 360), 0.5f, 2e-6f);
    EXPECT_NEAR(Area(XAndZero(2), 320, 360), 0.5f, 2e-6f);
}

TEST(AreaStep, XAndZeroFromMinusOneToOneCountsBothSides) {
    EXPECT_NEAR(Area(XAndZero(), 280, 360), 1.0f, 4e-6f);
}

TEST(AreaStep, WithinAStepWhereTheCurvesCrossTheEndDifferencesCancel) {
    PairTables t;
    t.values1[PairTables::Index(300)] = -1;
    t.values1[PairTables::Index(301)] = 1;
    EXPECT_EQ(AreaStep(t.first, t.second, 301), 0);
}

TEST(AreaStep, ValuesNearTheTopOfTheRange) {
    // 2E+38 + 2E+38 overflows in single, the step 4E+38 / 80 does not.
    PairTables t;
    t.values1[PairTables::Index(300)] = 2e38f;
    t.values1[PairTables::Index(301)] = 2e38f;
    EXPECT_FLOAT_EQ(AreaStep(t.first, t.second, 301), 5e36f);
    // Opposite ends of the range with a wide column: the step itself lies beyond it.
    t.values2[PairTables::Index(300)] = -3e38f;
    t.values2[PairTables::Index(301)] = -3e38f;
    t.first.xUnit = 100;
    EXPECT_TRUE(std::isinf(AreaStep(t.first, t.second, 301)));
}

TEST(AreaStep, ImagesOfBothFunctionsAreLookedAt) {
    PairTables t;
    EXPECT_FALSE(EitherLacksImage(t.first, t.second, 320));
    t.flags2[PairTables::Index(320)] = 'N';
    EXPECT_TRUE(EitherLacksImage(t.first, t.second, 320));
    EXPECT_FALSE(EitherLacksImage(t.first, t.second, 321));
    t.flags1[PairTables::Index(321)] = 'N';
    EXPECT_TRUE(EitherLacksImage(t.first, t.second, 321));
}

}  // namespace
}  // namespace curvarium
