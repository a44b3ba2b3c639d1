// The sums of the definite integral and the arc length, and the four interval tests, on column
// tables filled from a formula; the expected figures are worked out by hand, those on an X axis
// whose numbers a float does not hold exactly by a separate computation in singles.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "column_tables.h"
#include "study/column_sums.h"
#include "study/interval_tests.h"
#include "ui/number_format.h"

namespace curvarium {
namespace {

// Column tables of f on the default axes (X from -7.5 to 7.5, unit 1, origin 320); a NaN from f
// is a column without image.
struct Curve : testing::ColumnTables {
    explicit Curve(const std::function<float(float)>& f, int step = 1, float originX = 320)
        : ColumnTables(step) {
        view.originX = originX;
        for (int i = kFirstColumn; i <= kLastColumn; ++i) {
            const float y = f(WorldX(view, static_cast<float>(i)));
            if (std::isnan(y)) {
                None(i);
            } else {
                Set(i, y);
            }
        }
    }
};

enum class Sum { Trapezoids, Chords };

struct SumCase {
    const char* name;
    std::function<float(float)> f;
    int step;
    int first, last;  // the columns of the two limits
    Sum sum;
    double expected;
};

void PrintTo(const SumCase& c, std::ostream* os) {
    *os << c.name;
}

class ColumnSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(ColumnSum, AddsOneStepPerColumnFromTheLowerLimitsColumn) {
    const SumCase& c = GetParam();
    Curve curve(c.f, c.step);
    float sum = 0;
    for (int j = c.first + c.step; j <= c.last; j += c.step)
        sum = *(c.sum == Sum::Chords ? AddChord(curve.view, j, sum)
                                     : AddTrapezoid(curve.view, j, sum));
    EXPECT_NEAR(sum, c.expected, 2e-5);
}

const auto kOne = [](float) { return 1.0f; };
const auto kX = [](float x) { return x; };

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnSum,
    ::testing::Values(
        // x = 0 is column 320, x = 2 column 400, x = -1 column 280, x = 1 column 360.
        SumCase{"OneFrom0To2", kOne, 1, 320, 400, Sum::Trapezoids, 2.0},
        SumCase{"OneFrom0To2Step2", kOne, 2, 320, 400, Sum::Trapezoids, 2.0},
        SumCase{"ArcOfOneFrom0To2", kOne, 1, 320, 400, Sum::Chords, 2.0},
        SumCase{"XFromMinus1To1", kX, 1, 280, 360, Sum::Trapezoids, 0.0},
        SumCase{"ArcOfXFromMinus1To1", kX, 1, 280, 360, Sum::Chords, 2 * std::sqrt(2.0)},
        SumCase{"ArcOfXStep2", kX, 2, 280, 360, Sum::Chords, 2 * std::sqrt(2.0)},
        // below the X axis the area counts negative; the arc is a length all the same
        SumCase{"MinusTwoFrom0To1", [](float) { return -2.0f; }, 1, 320, 360, Sum::Trapezoids,
                -2.0},
        SumCase{"SameColumn", kX, 1, 340, 340, Sum::Trapezoids, 0.0},
        // X^2 from 0 to 1: 1/3 plus the trapezoid rule's excess h^2 / 6
        SumCase{"SquareFrom0To1", [](float x) { return x * x; }, 1, 320, 360, Sum::Trapezoids,
                1.0 / 3 + 0.025 * 0.025 / 6}),
    [](const ::testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

TEST(ColumnSum, AChordOfAHugeRiseIsTheRise) {
    // The square of the rise overflows a single; the chord does not.
    Curve curve([](float x) { return x > 0 ? 3e19f : 0.0f; });
    EXPECT_EQ(AddChord(curve.view, 321, 1), 3e19f);
    // A rise that itself overflows: the chord, 6E+38, lies beyond the range too.
    Curve cliff([](float x) { return x > 0 ? 3e38f : -3e38f; });
    EXPECT_EQ(AddChord(cliff.view, 321, 0), std::nullopt);
    // A chord of 3.39E+38 still fits
    Curve edge([](float x) { return x > 0 ? 1.7e38f : -1.69e38f; });
    EXPECT_FLOAT_EQ(*AddChord(edge.view, 321, 0), 3.39e38f);
}

TEST(ColumnSum, ATrapezoidOfValuesNearTheTopOfTheRangeDoesNotOverflow) {
    // 3E+38 + 3E+38 overflows a single; the trapezoid, 6E+38 / 80, does not.
    Curve curve([](float) { return 3e38f; });
    EXPECT_FLOAT_EQ(*AddTrapezoid(curve.view, 321, 0), 7.5e36f);
}

TEST(ColumnSum, ASumThatOverflowsIsAFault) {
    // 3.37E+38 + 7.5E+36 lies beyond the single range: the step gives nothing, and the caller
    // keeps the last sum.
    Curve curve([](float) { return 3e38f; });
    EXPECT_EQ(AddTrapezoid(curve.view, 321, 3.37e38f), std::nullopt);
    EXPECT_EQ(AddTrapezoid(curve.view, 321, -3.37e38f), -3.37e38f + 7.5e36f);
    Curve rise([](float x) { return x > 0 ? 2e38f : 0.0f; });
    EXPECT_EQ(AddChord(rise.view, 321, 2e38f), std::nullopt);
    // Two values at the top of the range whose trapezoid with a wide column overflows as well.
    Curve wide([](float) { return 3.4e38f; });
    wide.view.xUnit = 1000;
    EXPECT_EQ(AddTrapezoid(wide.view, 321, 0), std::nullopt);
}

// X*SEN(X)/2 on X from -8.2 to 4, from column 20 to 620 (the limits -8.2 and 4): the sum of the
// trapezoids in the written order is the single 0x4032793d, shown as 2.7886. The unit taken
// before the division, or the trapezoid in double, give 0x4032793e, shown as 2.7887.
TEST(ColumnSum, TrapezoidsOnAnAxisAFloatDoesNotHold) {
    testing::Plotted curve(testing::XSinXHalf, 1, testing::kXFromMinus8p2To4);
    float sum = 0;
    for (int j = kFirstColumn + 1; j <= kLastColumn; ++j) sum = *AddTrapezoid(curve.view, j, sum);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(sum), 0x4032793du);
    EXPECT_EQ(RoundForDisplay(sum), 2.7886f);
}

TEST(ColumnSum, ColumnWidth) {
    Curve curve(kOne);
    EXPECT_EQ(ColumnWidth(curve.view), 0.025f);
    curve.view.step = 2;
    EXPECT_EQ(ColumnWidth(curve.view), 0.05f);
}

// Which columns 21..619 each test holds at, told by the column's x.
struct IntervalCase {
    const char* name;
    std::function<float(float)> f;
    float originX;
    float yUnit;
    IntervalKind kind;
    std::function<bool(int column)> holds;
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

class Interval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(Interval, HoldsExactlyWhereTheShapeIs) {
    const IntervalCase& c = GetParam();
    Curve curve(c.f, 1, c.originX);
    curve.view.yUnit = c.yUnit;
    for (int j = kFirstColumn + 1; j <= kLastColumn - 1; ++j)
        EXPECT_EQ(IntervalHolds(curve.view, j, c.kind), c.holds(j)) << "column " << j;
}

const auto kSquare = [](float x) { return x * x; };
const auto kCube = [](float x) { return x * x * x; };
// x^2 without image at x = 2 (column 400)
const auto kSquareWithGap = [](float x) { return x == 2 ? NAN : x * x; };
// x + |x| / x with no column on x = 0: columns 320 and 321 stand at -0.0125 and 0.0125
const auto kStep = [](float x) { return x + std::fabs(x) / x; };
// the same jump on a parabola, which bends upwards on both sides (a line's second difference is
// only rounding noise)
const auto kSquareStep = [](float x) { return x * x + std::fabs(x) / x; };

// corners of ABS(X) +- X and their negatives: flat on one side of x = 0, a line on the other
const auto kFlatThenRising = [](float x) { return std::fabs(x) + x; };
const auto kRisingThenFlat = [](float x) { return x - std::fabs(x); };
const auto kFlatThenFalling = [](float x) { return -std::fabs(x) - x; };
const auto kFallingThenFlat = [](float x) { return std::fabs(x) - x; };
// a jump of exactly one unit between columns 319 and 320
const auto kUnitStep = [](float x) { return x < 0 ? 0.0f : 1.0f; };

bool Nowhere(int) {
    return false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Interval,
    ::testing::Values(
        IntervalCase{"SquareGrowsRightOfZero", kSquare, 320, 1, IntervalKind::Growth,
                     [](int j) { return j > 320; }},
        IntervalCase{"SquareDecreasesLeftOfZero", kSquare, 320, 1, IntervalKind::Decrease,
                     [](int j) { return j < 320; }},
        IntervalCase{"SquareIsConcaveEverywhere", kSquare, 320, 1, IntervalKind::Concavity,
                     [](int) { return true; }},
        IntervalCase{"SquareIsNeverConvex", kSquare, 320, 1, IntervalKind::Convexity, Nowhere},
        // a tall unit, so that the steep ends of x^3 are not cut as jumps
        IntervalCase{"CubeIsConcaveRightOfZero", kCube, 320, 1000, IntervalKind::Concavity,
                     [](int j) { return j > 320; }},
        IntervalCase{"CubeIsConvexLeftOfZero", kCube, 320, 1000, IntervalKind::Convexity,
                     [](int j) { return j < 320; }},
        // with unit 1 the cube is cut where a column's step reaches a unit: 3x^2 / 40 >= 1
        IntervalCase{"CubeStopsAtSteepSteps", kCube, 320, 1, IntervalKind::Concavity,
                     [](int j) { return j > 320 && j < 320 + 146; }},
        // the corner's own column has a flat side: no strict change there
        IntervalCase{"GrowthStartsAfterTheCorner", kFlatThenRising, 320, 1, IntervalKind::Growth,
                     [](int j) { return j > 320; }},
        IntervalCase{"GrowthEndsBeforeTheCorner", kRisingThenFlat, 320, 1, IntervalKind::Growth,
                     [](int j) { return j < 320; }},
        IntervalCase{"DecreaseStartsAfterTheCorner", kFlatThenFalling, 320, 1,
                     IntervalKind::Decrease, [](int j) { return j > 320; }},
        IntervalCase{"DecreaseEndsBeforeTheCorner", kFallingThenFlat, 320, 1,
                     IntervalKind::Decrease, [](int j) { return j < 320; }},
        IntervalCase{"ConstantGrowsNowhere", kOne, 320, 1, IntervalKind::Growth, Nowhere},
        IntervalCase{"ConstantDecreasesNowhere", kOne, 320, 1, IntervalKind::Decrease, Nowhere},
        IntervalCase{"ConstantIsNeverConcave", kOne, 320, 1, IntervalKind::Concavity, Nowhere},
        IntervalCase{"ConstantIsNeverConvex", kOne, 320, 1, IntervalKind::Convexity, Nowhere},
        IntervalCase{"GapBreaksGrowth", kSquareWithGap, 320, 1, IntervalKind::Growth,
                     [](int j) { return j > 320 && (j < 399 || j > 401); }},
        IntervalCase{"GapBreaksConcavity", kSquareWithGap, 320, 1, IntervalKind::Concavity,
                     [](int j) { return j < 399 || j > 401; }},
        // a jump of a whole unit is a jump: neither side bends across it
        IntervalCase{"NoConcavityAcrossAUnitJump", kUnitStep, 320, 1, IntervalKind::Concavity,
                     Nowhere},
        IntervalCase{"NoConvexityAcrossAUnitJump", kUnitStep, 320, 1, IntervalKind::Convexity,
                     Nowhere},
        IntervalCase{"GrowthGoesAcrossAJump", kStep, 320.5f, 1, IntervalKind::Growth,
                     [](int) { return true; }},
        IntervalCase{"ConcavityStopsAtAJump", kSquareStep, 320.5f, 1, IntervalKind::Concavity,
                     [](int j) { return j != 320 && j != 321; }},
        IntervalCase{"GrowthOfTheSquareGoesAcrossTheJump", kSquareStep, 320.5f, 1,
                     IntervalKind::Growth, [](int j) { return j >= 321; }}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) {
        return std::string(info.param.name);
    });

TEST(Interval, KindOfTheOptionKey) {
    EXPECT_EQ(IntervalKindOf('B'), IntervalKind::Growth);
    EXPECT_EQ(IntervalKindOf('C'), IntervalKind::Decrease);
    EXPECT_EQ(IntervalKindOf('D'), IntervalKind::Concavity);
    EXPECT_EQ(IntervalKindOf('E'), IntervalKind::Convexity);
}

}  // namespace
}  // namespace curvarium
