// The local tests of the scanning studies on small hand-made column tables (the default axes:
// x of column i is (i - 320) / 40, yUnit 1, Y window -4..4).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "column_tables.h"
#include "study/column_view.h"
#include "study/scan_finders.h"

namespace curvarium {
namespace {

using Tables = testing::ColumnTables;

// ---- sign changes and exact meetings: roots (y0 = 0, jump < yUnit) and inverse images

struct CrossingCase {
    const char* name;
    int step;
    float before;  // Y(300 - step)
    float here;    // Y(300)
    bool beforeWithoutImage;
    bool hereWithoutImage;
    float y0;
    float maxJump;
    bool found;
    float x;
    float e;
};

class Crossings : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(Crossings, FoundOnlyWhereTheCurveMeetsTheLevel) {
    const CrossingCase& c = GetParam();
    Tables t(c.step);
    t.Set(300 - c.step, c.before).Set(300, c.here);
    if (c.beforeWithoutImage) t.None(300 - c.step);
    if (c.hereWithoutImage) t.None(300);
    const auto found = LevelCrossingAt(t.view, 300, c.y0, c.maxJump);
    ASSERT_EQ(found.has_value(), c.found);
    if (!found) return;
    EXPECT_EQ(found->x, c.x);
    EXPECT_NEAR(found->e, c.e, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Crossings,
    ::testing::Values(
        // x(300) = -0.5; the midpoint of 299 and 300 is at -0.5125, of 298 and 300 at -0.525.
        CrossingCase{"RootOnTheColumn", 1, 0.5f, 0, false, false, 0, 1, true, -0.5f, 0},
        CrossingCase{"RootBetweenColumns", 1, 0.3f, -0.2f, false, false, 0, 1, true, -0.5125f,
                     0.5f},
        CrossingCase{"RisingRoot", 1, -0.25f, 0.5f, false, false, 0, 1, true, -0.5125f, 0.75f},
        CrossingCase{"RootWithStepTwo", 2, 0.3f, -0.2f, false, false, 0, 1, true, -0.525f, 0.5f},
        CrossingCase{"JumpOfAUnitIsNoRoot", 1, 0.5f, -0.5f, false, false, 0, 1, false, 0, 0},
        CrossingCase{"JumpOverAPole", 1, 40, -40, false, false, 0, 1, false, 0, 0},
        CrossingCase{"BesideAColumnWithoutImage", 1, 0, -0.2f, true, false, 0, 1, false, 0, 0},
        CrossingCase{"AtAColumnWithoutImage", 1, 0.2f, 0, false, true, 0, 1, false, 0, 0},
        CrossingCase{"SameSide", 1, 0.2f, 0.1f, false, false, 0, 1, false, 0, 0},
        // After an exact zero the next column needs a strict change of side.
        CrossingCase{"NotAgainAfterAnExactZero", 1, 0, -0.1f, false, false, 0, 1, false, 0, 0},
        CrossingCase{"InverseImageBetweenColumns", 1, 0.9f, 1.1f, false, false, 1, 8, true,
                     -0.5125f, 0.2f},
        CrossingCase{"InverseImageOnAFlatStretch", 1, 1, 1, false, false, 1, 8, true, -0.5f, 0},
        CrossingCase{"InverseImageAcrossTheYRange", 1, -5, 5, false, false, 0, 8, false, 0, 0},
        CrossingCase{"InverseImageJustInsideTheYRange", 1, -3.5f, 4, false, false, 0, 8, true,
                     -0.5125f, 7.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- isolated discontinuities

struct DiscontinuityCase {
    const char* name;
    float before, here, after;  // Y(299), Y(300), Y(301)
    bool beforeNone, hereNone, afterNone;
    bool found;
    Discontinuity::Kind kind;
    float resultY;
    float e;
};

class Discontinuities : public ::testing::TestWithParam<DiscontinuityCase> {};

TEST_P(Discontinuities, IsolatedGapsAndPoleCrossings) {
    const DiscontinuityCase& c = GetParam();
    Tables t;
    t.Set(299, c.before).Set(300, c.here).Set(301, c.after);
    if (c.beforeNone) t.None(299);
    if (c.hereNone) t.None(300);
    if (c.afterNone) t.None(301);
    const auto found = DiscontinuityAt(t.view, 300);
    ASSERT_EQ(found.has_value(), c.found);
    if (!found) return;
    EXPECT_EQ(found->kind, c.kind);
    EXPECT_EQ(found->x, -0.5f);
    EXPECT_EQ(found->ResultY(), c.resultY);
    EXPECT_NEAR(found->e, c.e, 1e-7);
}

using Kind = Discontinuity::Kind;
// SEN(X)/X beside x = 0: both neighbours sin(0.025) / 0.025.
const float kSincNeighbour = static_cast<float>(std::sin(0.025) / 0.025);

INSTANTIATE_TEST_SUITE_P(
    Table, Discontinuities,
    ::testing::Values(
        DiscontinuityCase{"SincGivesLimitOne", kSincNeighbour, 0, kSincNeighbour, false, true,
                          false, true, Kind::Limit, 0.9999f, std::fabs(kSincNeighbour - 0.9999f)},
        DiscontinuityCase{"LimitIsTheRoundedMean", 0.5f, 0, 0.7f, false, true, false, true,
                          Kind::Limit, 0.6f, 0.1f},
        // 2E+38 + 2E+38 overflows a single, their mean does not
        DiscontinuityCase{"LimitNearTheTopOfTheRange", 2e38f, 0, 2e38f, false, true, false, true,
                          Kind::Limit, 2e38f, 0},
        DiscontinuityCase{"ReciprocalGivesInfinity", -40, 0, 40, false, true, false, true,
                          Kind::InfiniteLimit, 1000000, 0},
        DiscontinuityCase{"NeighboursAUnitApart", 0, 0, 1, false, true, false, true,
                          Kind::InfiniteLimit, 1000000, 0},
        DiscontinuityCase{"TwoColumnsWithoutImage", 0.5f, 0, 0, false, true, true, false,
                          Kind::Limit, 0, 0},
        DiscontinuityCase{"NoGap", 0.5f, 0.6f, 0.7f, false, false, false, false, Kind::Limit, 0, 0},
        DiscontinuityCase{"TangentUpThenBelow", 20, 200, -200, false, false, false, true,
                          Kind::PossibleInfinite, 1100000, 0},
        DiscontinuityCase{"TangentDownThenAbove", -20, -200, 200, false, false, false, true,
                          Kind::PossibleInfinite, 1100000, 0},
        DiscontinuityCase{"ColumnBeforeStillInsideTheWindow", 3, 200, -200, false, false, false,
                          false, Kind::Limit, 0, 0},
        DiscontinuityCase{"FallingBeforeThePole", 200, 20, -200, false, false, false, false,
                          Kind::Limit, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- maxima and minima

struct ExtremumCase {
    const char* name;
    int step;
    std::vector<float> around;  // Y(300 - 2s) .. Y(300 + 2s)
    int noneAt;                 // a column without image, or 0
    bool maximum;
    bool found;
    float y;
    float e;
};

class Extrema : public ::testing::TestWithParam<ExtremumCase> {};

TEST_P(Extrema, StrictAndContinuousOnly) {
    const ExtremumCase& c = GetParam();
    Tables t(c.step);
    for (int i = 0; i < 5; ++i)
        t.Set(300 + (i - 2) * c.step, c.around[static_cast<std::size_t>(i)]);
    if (c.noneAt) t.None(c.noneAt);
    const auto found = c.maximum ? MaximumAt(t.view, 300) : MinimumAt(t.view, 300);
    ASSERT_EQ(found.has_value(), c.found);
    if (!found) return;
    EXPECT_EQ(found->x, -0.5f);
    EXPECT_EQ(found->y, c.y);
    EXPECT_NEAR(found->e, c.e, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Extrema,
    ::testing::Values(
        ExtremumCase{"Maximum", 1, {0, 0.5f, 0.75f, 0.625f, 0}, 0, true, true, 0.75f, 0.1875f},
        ExtremumCase{"MaximumRounded",
                     1,
                     {0, 1.23f, 1.234567f, 1.2f, 0},
                     0,
                     true,
                     true,
                     1.2346f,
                     (0.034567f + 0.004567f) / 2},
        ExtremumCase{"MinimumWithStepTwo",
                     2,
                     {0, -0.5f, -0.75f, -0.625f, 0},
                     0,
                     false,
                     true,
                     -0.75f,
                     0.1875f},
        // A plateau on either side is no strict extremum (-ABS(X)-X is flat, then falling).
        ExtremumCase{"FlatTopNotReported", 1, {0, 0.5f, 0.75f, 0.75f, 0}, 0, true, false, 0, 0},
        ExtremumCase{"FlatTopOnTheLeftNotReported", 1, {0, 0, 0, -0.05f, 0}, 0, true, false, 0, 0},
        ExtremumCase{
            "FlatBottomNotReported", 1, {0, -0.5f, -0.75f, -0.75f, 0}, 0, false, false, 0, 0},
        ExtremumCase{
            "FlatBottomOnTheLeftNotReported", 1, {0, 0, 0, 0.05f, 0}, 0, false, false, 0, 0},
        ExtremumCase{"NeighbourAUnitAway", 1, {0, -0.25f, 0.75f, 0.5f, 0}, 0, true, false, 0, 0},
        ExtremumCase{
            "NeighbourWithoutImage", 1, {0, 0.5f, 0.75f, 0.625f, 0}, 301, true, false, 0, 0},
        ExtremumCase{"AMaximumIsNoMinimum", 1, {0, 0.5f, 0.75f, 0.625f, 0}, 0, false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- inflection runs

// A wave whose second difference changes sign at every column: values a, a, -a, -a, ... by
// plotted column, from column 20 on.
void FillWave(Tables& t, float a) {
    const int s = t.view.step;
    for (int i = kFirstColumn; i <= kLastColumn; i += s) {
        const int phase = ((i - kFirstColumn) / s) % 4;
        t.Set(i, phase < 2 ? a : -a);
    }
}

TEST(InflectionRun, ASingleTurnOfACubic) {
    Tables t;
    for (int i = 300; i <= 340; ++i) {
        const float x = static_cast<float>(i - 320) / 40;
        t.Set(i, x * x * x);
    }
    EXPECT_FALSE(InflectionRunAt(t.view, 319, 618));
    const auto run = InflectionRunAt(t.view, 320, 618);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->endColumn, 321);
    EXPECT_EQ(run->middleColumn, 320);
    EXPECT_EQ(run->x, 0);
    EXPECT_EQ(run->mean, 0);
    const float y1 = static_cast<float>(1) / 40 * (static_cast<float>(1) / 40) / 40;
    const float y2 = static_cast<float>(2) / 40 * (static_cast<float>(2) / 40) * 2 / 40;
    EXPECT_FLOAT_EQ(run->e, ((y2 - y1) + y1) / 2);
    EXPECT_FALSE(InflectionRunAt(t.view, 321, 618)) << "the run was one column long";
}

struct RunCase {
    const char* name;
    int step;
    int noneAt;  // a column without image, or 0
    int end;
    int middle;
    float mean;
};

class InflectionRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(InflectionRuns, StopAtTheLastScannedColumnOrWhereContinuityEnds) {
    const RunCase& c = GetParam();
    Tables t(c.step);
    FillWave(t, 0.125f);
    if (c.noneAt) t.None(c.noneAt);
    const int start = kFirstColumn + 2 * c.step;
    const int last = kLastColumn - 2 * c.step;
    const auto run = InflectionRunAt(t.view, start, last);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->endColumn, c.end);
    EXPECT_EQ(run->middleColumn, c.middle);
    EXPECT_EQ(run->x, static_cast<float>(c.middle - 320) / 40);
    EXPECT_EQ(run->mean, c.mean);
}

// From column 22 (phase 2 of the wave) every group of four columns sums to 0; the mean is what
// the columns left over add, over the run's length, rounded to four decimals.
INSTANTIATE_TEST_SUITE_P(
    Table, InflectionRuns,
    ::testing::Values(
        // 22..618, 597 columns, the last one -a left over: -0.125 / 597 = -0.00021.
        RunCase{"ToTheRightEdge", 1, 0, 619, 320, -0.0002f},
        // With s = 2: 24..616 by 2, 297 columns, starting at phase 2: the last -a left over.
        RunCase{"ToTheRightEdgeStepTwo", 2, 0, 618, 320, -0.0004f},
        // No continuity at 399 (its right neighbour has no image): 22..398, 377 columns.
        RunCase{"EndingBesideAColumnWithoutImage", 1, 400, 399, 210, -0.0003f},
        // 22..399, 378 columns, the middle 210.5 goes to the even 210; two -a left over.
        RunCase{"MiddleHalfToEven", 1, 401, 400, 210, -0.0007f},
        // 22..400, 379 columns, the middle 211.
        RunCase{"MiddleWhole", 1, 402, 401, 211, -0.0003f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InflectionRun, NoneWithoutContinuityAtTheStart) {
    Tables t;
    FillWave(t, 0.125f);
    t.None(301);
    EXPECT_FALSE(InflectionRunAt(t.view, 300, 618));
    t.Set(301, 0.125f);
    t.flags[301 - kFirstColumn] = ' ';
    t.Set(299, 2);  // a unit or more from its neighbour
    EXPECT_FALSE(InflectionRunAt(t.view, 300, 618));
}

}  // namespace
}  // namespace curvarium
