#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pair/crossing_cursor.h"
#include "pair/intersection_point.h"
#include "pair_fixture.h"
#include "ui/number_format.h"

namespace curvarium {
namespace {

using testing::PairTables;

using Curve = std::function<bool(float, float&)>;

Curve Line(float slope) {
    return [slope](float x, float& y) {
        y = slope * x;
        return true;
    };
}
Curve Constant(float value) {
    return [value](float, float& y) {
        y = value;
        return true;
    };
}
Curve Square() {
    return [](float x, float& y) {
        y = x * x;
        return true;
    };
}
Curve Reciprocal() {
    return [](float x, float& y) {
        if (x == 0) return false;
        y = 1 / x;
        return true;
    };
}

// Every column of the walk, 20 + s .. 620 - s, where the test finds a point.
std::map<int, IntersectionPoint> Walk(const PairTables& t) {
    std::map<int, IntersectionPoint> found;
    const int s = t.first.step;
    for (int k = kFirstColumn + s; k <= kLastColumn - s; k += s)
        if (auto c = IntersectionAt(t.first, t.second, k)) found[k] = *c;
    return found;
}

struct CrossingCase {
    const char* name;
    Curve f1, f2;
    // column -> x, y, e of the points expected; e compared to 1e-6
    std::map<int, IntersectionPoint> expected;
};

void PrintTo(const CrossingCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossingTable : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(CrossingTable, FindsExactlyTheExpectedPoints) {
    PairTables t;
    t.FillFirst(GetParam().f1);
    t.FillSecond(GetParam().f2);
    const auto found = Walk(t);
    ASSERT_EQ(found.size(), GetParam().expected.size());
    for (const auto& [column, want] : GetParam().expected) {
        ASSERT_TRUE(found.count(column)) << "column " << column;
        const IntersectionPoint& got = found.at(column);
        EXPECT_EQ(got.x, want.x) << "column " << column;
        EXPECT_EQ(got.y, want.y) << "column " << column;
        EXPECT_NEAR(got.e, want.e, 1e-6) << "column " << column;
    }
}

// x^2 against 2: 1.4^2 = 1.96 at column 376 and 1.425^2 = 2.030625 at 377 (and mirrored at 263
// and 264). The point is the midpoint x = 1.4125, y the mean 1.9953125 rounded to 1.9953, and e
// the mean of the gaps 0.04 and 0.030625.
const std::map<int, IntersectionPoint> kSquareAndTwo = {{264, {-1.4125f, 1.9953f, 0.0353125f}},
                                                        {377, {1.4125f, 1.9953f, 0.0353125f}}};

INSTANTIATE_TEST_SUITE_P(
    Pairs, CrossingTable,
    ::testing::Values(
        // -0.05 at 319, exactly 0 at 320, and d0 = 0 at 321 is neither sign: one point.
        CrossingCase{"XAndMinusX", Line(1), Line(-1), {{320, {0, 0, 0}}}},
        CrossingCase{"MinusXAndX", Line(-1), Line(1), {{320, {0, 0, 0}}}},
        CrossingCase{"SquareAndTwo", Square(), Constant(2), kSquareAndTwo},
        // 1/x has no image at 320, so the sign change there is not a crossing.
        CrossingCase{"ReciprocalAndZero", Reciprocal(), Constant(0), {}},
        // Equal values on a column: that column's x and value, e = 0, and not again next column.
        CrossingCase{
            "LineMeetsConstantOnAColumn", Line(1), Constant(0.5f), {{340, {0.5f, 0.5f, 0}}}},
        CrossingCase{
            "ConstantMeetsLineOnAColumn", Constant(0.5f), Line(1), {{340, {0.5f, 0.5f, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntersectionPoint, IdenticalFunctionsMeetAtEveryColumnWithTheirOwnValue) {
    PairTables t;
    t.FillFirst(Square());
    t.FillSecond(Square());
    const auto found = Walk(t);
    EXPECT_EQ(found.size(), 599u);  // columns 21..619
    for (const auto& [column, point] : found) {
        const float x = static_cast<float>(column - 320) / 40.0f;
        EXPECT_EQ(point.x, RoundForDisplay(x));
        EXPECT_EQ(point.y, RoundForDisplay(x * x));
        EXPECT_EQ(point.e, 0);
    }
}

// The curves at opposite ends of the single range at the column before: the gap there, 6E+38,
// overflows a single and e, the mean of the two gaps, is worked out in double: 3E+38.
TEST(IntersectionPoint, AGapBeyondTheSingleRangeGivesTheMeanOfTheGapsInDouble) {
    PairTables t;
    t.FillFirst(Constant(0));
    t.FillSecond(Constant(0));
    t.values1[PairTables::Index(300)] = 3e38f;
    t.values2[PairTables::Index(300)] = -3e38f;
    t.values1[PairTables::Index(301)] = -0.5f;
    const std::optional<IntersectionPoint> point = IntersectionAt(t.first, t.second, 301);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->e, 3e38f);
}

TEST(IntersectionPoint, AGapOfAUnitOrMoreAtTheColumnIsAJumpNotACrossing) {
    PairTables t;
    t.FillSecond(Constant(0));
    t.values1[PairTables::Index(300)] = -0.5f;
    t.values1[PairTables::Index(301)] = 0.999f;
    EXPECT_TRUE(IntersectionAt(t.first, t.second, 301));
    t.values1[PairTables::Index(301)] = 1.0f;
    EXPECT_FALSE(IntersectionAt(t.first, t.second, 301));
    t.values1[PairTables::Index(301)] = -1.0f;  // the gap's sign does not matter
    t.values1[PairTables::Index(300)] = 0.5f;
    EXPECT_FALSE(IntersectionAt(t.first, t.second, 301));
}

TEST(IntersectionPoint, NoImageOnEitherFunctionAtEitherColumnRejectsThePoint) {
    for (int which = 0; which < 4; ++which) {
        PairTables t;
        t.values1[PairTables::Index(300)] = -0.5f;
        t.values1[PairTables::Index(301)] = 0.5f;
        ASSERT_TRUE(IntersectionAt(t.first, t.second, 301));
        auto& flags = which < 2 ? t.flags1 : t.flags2;
        flags[PairTables::Index(which % 2 == 0 ? 300 : 301)] = 'N';
        EXPECT_FALSE(IntersectionAt(t.first, t.second, 301)) << which;
    }
}

TEST(IntersectionPoint, WithStepTwoTheColumnIsComparedWithTheOneTwoToTheLeft) {
    PairTables t(2);
    t.values1[PairTables::Index(20)] = -0.5f;
    t.values1[PairTables::Index(21)] = 7;  // never plotted with step 2
    t.values1[PairTables::Index(22)] = 0.5f;
    const auto found = IntersectionAt(t.first, t.second, 22);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->x, -7.475f);  // the midpoint is column 21
    EXPECT_EQ(found->y, 0);
    EXPECT_EQ(found->e, 0.5f);
}

}  // namespace
}  // namespace curvarium

namespace curvarium {
namespace {

struct CursorCase {
    float y1, y2;
    float high, low, near;  // pixel rows with VGA's scale; the axis is row 240
};

class CrossingCursorRowsTable : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CrossingCursorRowsTable, JoinThePointsAndTheNearerOneToTheAxis) {
    const CursorCase& c = GetParam();
    testing::PairTables t;
    t.values1[testing::PairTables::Index(300)] = c.y1;
    t.values2[testing::PairTables::Index(300)] = c.y2;
    const float yScale = 0.8333333f;
    const CrossingCursorRows rows = CrossingCursorAt(t.first, t.second, 300, yScale);
    EXPECT_FLOAT_EQ(rows.high, c.high);
    EXPECT_FLOAT_EQ(rows.low, c.low);
    EXPECT_FLOAT_EQ(rows.near, c.near);
    EXPECT_FLOAT_EQ(rows.axis, 240);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CrossingCursorRowsTable,
    ::testing::Values(CursorCase{2.030625f, 2, 142.53f, 144, 144},  // both above: the lower
                      CursorCase{2, 2.030625f, 142.53f, 144, 144},  // whichever function it is
                      CursorCase{-3, 1, 192, 384, 192},             // the upper is nearer
                      CursorCase{1, -1, 192, 288, 192},             // a tie goes to the upper
                      CursorCase{-1, -2, 288, 336, 288}));          // both below: the upper

}  // namespace
}  // namespace curvarium
