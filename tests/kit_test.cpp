/*
 * Checks that RoundForDisplay returns 1 unchanged for an input of 1.
 */
#include <gtest/gtest.h>

#include "ui/number_format.h"

namespace curvarium {
namespace {

TEST(RoundForDisplay, Placeholder) {
    EXPECT_EQ(RoundForDisplay(1.0f), 1.0f);
}

}  // namespace
}  // namespace curvarium
