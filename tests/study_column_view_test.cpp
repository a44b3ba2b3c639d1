#include <gtest/gtest.h>

#include "column_tables.h"
#include "study/column_view.h"

namespace curvarium {
namespace {

using testing::ColumnTables;

TEST(ColumnView, WorldXAndVirtualRowOfTheDefaultAxes) {
    ColumnTables f;
    EXPECT_EQ(WorldX(f.view, 20), -7.5f);
    EXPECT_EQ(WorldX(f.view, 620), 7.5f);
    EXPECT_EQ(WorldX(f.view, 320.5f), 0.0125f);
    EXPECT_EQ(VirtualRow(f.view, 0), 200);
    EXPECT_EQ(VirtualRow(f.view, 4), 40);
}

TEST(ColumnView, ContinuityNeedsImagesAndNeighboursWithinAUnit) {
    ColumnTables f;
    f.values[300 - kFirstColumn] = 0.5f;
    EXPECT_TRUE(ContinuousAt(f.view, 301));  // 0.5 away
    f.values[300 - kFirstColumn] = 1.0f;
    EXPECT_FALSE(ContinuousAt(f.view, 301));  // exactly a unit away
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
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, 0.01f), 321);
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, 7.5f), 620);
    f.view.step = 2;
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, 0.01f), 322);
    // X from -10 to 10: the unit rounds to 1.3333 and column 620 stands at 9.9998, left of 10.
    f.view.xUnit = 1.3333f;
    EXPECT_LT(WorldX(f.view, 620), 10.0f);
    EXPECT_EQ(FirstColumnAtOrRightOf(f.view, 10), 620);
}

}  // namespace
}  // namespace curvarium
