/*
 * Checks that a span given by its edges within the picture becomes a position and a size in the
 * window.
 */
#include <gtest/gtest.h>

#include "platform/sdl/span_in_window.h"

namespace curvarium {
namespace {

TEST(SpanInWindow, IsTheSpanMovedToWherePictureStands) {
    const WindowRect box{100, 20, 800, 600};
    EXPECT_EQ(SpanInWindow(box, {0, 0, 800, 600}), (WindowRect{100, 20, 800, 600}));
    // 100 + 30 and 20 + 40 place it; 50 - 30 and 100 - 40 size it.
    EXPECT_EQ(SpanInWindow(box, {30, 40, 50, 100}), (WindowRect{130, 60, 20, 60}));
    EXPECT_EQ(SpanInWindow({0, 0, 640, 480}, {5, 7, 6, 8}), (WindowRect{5, 7, 1, 1}));
}

}  // namespace
}  // namespace curvarium
