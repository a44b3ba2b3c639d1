/*
 * Checks how a view of one function's column table turns columns into world x and virtual rows,
 * judges continuity and finds the column of a limit. Most tests change the values, flags, step or
 * unit of a ColumnTables in place and ask its view again, so the order of edits and checks
 * matters. The slot test goes through a Program instead and writes cells at both ends of the table
 * before it makes the views.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "column_tables.h"
#include "core/program.h"
#include "study/column_view.h"

namespace curvarium {
namespace {

using testing::ColumnTables;

TEST(ColumnView, WorldXAndVirtualRowOfTheDefaultAxes) {
    ColumnTables f;
    EXPECT_EQ(WorldX(f.view, 20), -7.5f);
    EXPECT_EQ(WorldX(f.view, 620), 7.5f);
    // Fractional columns are allowed: half a column right of 320 is 0.5 / 40.
    EXPECT_EQ(WorldX(f.view, 320.5f), 0.0125f);
    EXPECT_EQ(VirtualRow(f.view, 0), 200);
    // Rows count downwards from the axis at 200, 40 to the unit: 200 - 4 * 40.
    EXPECT_EQ(VirtualRow(f.view, 4), 40);
}

TEST(ColumnView, IsMadeOnlyOfTheFiveFunctionSlots) {
    Pc pc;
    Program program{pc};
    program.columns.values.at(7, 20) = 1;
    program.columns.values.at(11, 620) = 2;
    EXPECT_EQ(MakeColumnView(program, 7).Y(20), 1);
    EXPECT_EQ(MakeColumnView(program, 11).Y(620), 2);
    EXPECT_EQ(MakeColumnView(program, 11).values.size(), testing::kColumnCount);
    EXPECT_THROW(MakeColumnView(program, 6), std::out_of_range);
    EXPECT_THROW(MakeColumnView(program, 12), std::out_of_range);
}

#ifdef _GLIBCXX_ASSERTIONS
// The checked build stops at a column outside the table instead of reading its neighbour's cells.
TEST(ColumnViewDeathTest, AColumnOutsideTheTableStopsTheCheckedBuild) {
    ColumnTables f;
    EXPECT_DEATH(f.view.Y(kFirstColumn - 1), "");
    EXPECT_DEATH(f.view.N(kLastColumn + 1), "");
}
#endif

TEST(ColumnView, ContinuityNeedsImagesAndNeighboursWithinAUnit) {
    ColumnTables f;
    // The tables start at column 20, so column 300 is cell 280.
    f.values[300 - kFirstColumn] = 0.5f;
    EXPECT_TRUE(ContinuousAt(f.view, 301));  // 0.5 away
    f.values[300 - kFirstColumn] = 1.0f;
    EXPECT_FALSE(ContinuousAt(f.view, 301));  // exactly a unit away
    // The value is put back so that only the missing image can break continuity.
    f.values[300 - kFirstColumn] = 0;
    f.flags[302 - kFirstColumn] = 'N';
    EXPECT_FALSE(ContinuousAt(f.view, 301));
    f.view.step = 2;
    EXPECT_TRUE(ContinuousAt(f.view, 301));  // the neighbours are now 299 and 303
}

TEST(ColumnView, FirstColumnAtOrRightOfALimit) {
    ColumnTables f;
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, -7.5f), 20);
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, 0), 320);
    // 0.01 lies between column 320 (x = 0) and column 321 (x = 0.025), and the search takes the
    // right one.
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, 0.01f), 321);
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, 7.5f), 620);
    f.view.step = 2;
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, 0.01f), 322);
    // X from -10 to 10: the unit rounds to 1.3333 and column 620 stands at 9.9998, left of 10.
    f.view.xUnit = 1.3333f;
    EXPECT_LT(WorldX(f.view, 620), 10.0f);
    // No column reaches the limit, so the last one is the answer.
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, 10), 620);
}

}  // namespace
}  // namespace curvarium
