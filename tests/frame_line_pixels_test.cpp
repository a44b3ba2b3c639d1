// A line taken apart into its pixels draws exactly what DrawLine draws, and putting the values
// back takes it off the screen again, for any ends (on the screen, off it, vertical, huge).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/pc/frame_buffer.h"

namespace curvarium {
namespace {

struct LineCase {
    double x1, y1, x2, y2;
};

class LinePixels : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePixels, DrawWhatDrawLineDrawsAndComeOffAgain) {
    const LineCase& c = GetParam();
    for (auto [width, height] : {std::pair{640, 480}, std::pair{320, 200}}) {
        FrameBuffer lines, pixels;
        lines.Reset(width, height, 16);
        pixels.Reset(width, height, 16);
        // Something under the line.
        for (FrameBuffer* f : {&lines, &pixels}) {
            f->DrawLine(0, 0, width - 1, height - 1, 9);
            f->DrawLine(0, height / 2.0, width - 1, height / 2.0, 14);
        }
        const std::vector<std::uint8_t> before = pixels.pixels();

        lines.DrawLine(c.x1, c.y1, c.x2, c.y2, 12);
        std::vector<std::uint32_t> indices(pixels.MaxLinePixels());
        std::vector<std::uint8_t> values(pixels.MaxLinePixels());
        const std::size_t n = pixels.LinePixels(c.x1, c.y1, c.x2, c.y2, indices, values);
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(values[i], before[indices[i]]) << i;
        pixels.SetPixels(std::span(indices).first(n), 12);
        EXPECT_TRUE(pixels.pixels() == lines.pixels()) << width;

        pixels.RestorePixels(std::span(indices).first(n), std::span(values).first(n));
        EXPECT_TRUE(pixels.pixels() == before) << width;

        // Drawn while kept, in one walk: the same pixels and the same values.
        std::vector<std::uint32_t> keptIndices(pixels.MaxLinePixels());
        std::vector<std::uint8_t> keptValues(pixels.MaxLinePixels());
        ASSERT_EQ(pixels.DrawLineKeeping(c.x1, c.y1, c.x2, c.y2, 12, keptIndices, keptValues), n);
        EXPECT_TRUE(pixels.pixels() == lines.pixels()) << width;
        EXPECT_TRUE(std::equal(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n),
                               keptValues.begin()));
        pixels.RestorePixels(std::span(keptIndices).first(n), std::span(keptValues).first(n));
        EXPECT_TRUE(pixels.pixels() == before) << width;
    }
}

// Two lines drawn one after the other, each keeping what it covers, share pixels where they
// cross; put back together, the shared pixels get the value from before the first line.
TEST(LinePixels, CrossingLinesKeptInTurnComeOffTogether) {
    FrameBuffer f;
    f.Reset(640, 480, 16);
    f.DrawLine(0, 100, 639, 100, 14);
    const std::vector<std::uint8_t> before = f.pixels();
    std::vector<std::uint32_t> indices(2 * f.MaxLinePixels());
    std::vector<std::uint8_t> values(indices.size());
    std::size_t n = f.DrawLineKeeping(300, 0, 300, 479, 12, indices, values);
    n += f.DrawLineKeeping(200, 0, 400, 300, 13, std::span(indices).subspan(n),
                           std::span(values).subspan(n));
    ASSERT_EQ(f.Pixel(300, 150), 13);
    f.RestorePixels(std::span(indices).first(n), std::span(values).first(n));
    EXPECT_TRUE(f.pixels() == before);
}

// Indices from the first past the last pixel on are skipped, and left out of the span returned.
TEST(LinePixels, IndicesPastTheScreenAreSkipped) {
    FrameBuffer f;
    f.Reset(640, 480, 16);
    const std::vector<std::uint8_t> before = f.pixels();
    const std::uint32_t size = 640 * 480;
    const std::uint32_t past[] = {size, size + 1, UINT32_MAX};
    const std::uint8_t values[] = {5, 6, 7};
    const std::pair<std::uint32_t, std::uint32_t> none{UINT32_MAX, 0};
    EXPECT_EQ(f.SetPixels(past, 12), none);
    EXPECT_EQ(f.RestorePixels(past, values), none);
    EXPECT_TRUE(f.pixels() == before);
    const std::uint32_t mixed[] = {size, size - 1, 7};
    EXPECT_EQ(f.SetPixels(mixed, 12), (std::pair<std::uint32_t, std::uint32_t>{7, size - 1}));
    EXPECT_EQ(f.RestorePixels(mixed, values),
              (std::pair<std::uint32_t, std::uint32_t>{7, size - 1}));
    EXPECT_EQ(f.pixels()[size - 1], 6);
    EXPECT_EQ(f.pixels()[7], 7);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The line at x = 100 leaves through top and bottom, (-30, -30) to (-5, -90) never meets the
// screen, and (0, 0) to (0, 0) is a single point.
INSTANTIATE_TEST_SUITE_P(Ends, LinePixels,
                         ::testing::Values(LineCase{10, 10, 300, 150}, LineCase{300, 150, 10, 10},
                                           LineCase{100, -50, 100, 900},
                                           LineCase{-200, 1e6, 400, -1e6},
                                           LineCase{50.5, 20.5, 250.5, 20.5},
                                           LineCase{-30, -30, -5, -90}, LineCase{0, 0, 0, 0},
                                           LineCase{12, 34, 1e300, -1e300}, LineCase{5, 5, kInf, 5},
                                           LineCase{5, 5, NAN, 9}));

// A line of about 600 pixels against 10 entries gives 0, not a count of 10, so a cut line is not
// taken for a whole one.
TEST(LinePixels, NeedRoomForAWholeLine) {
    FrameBuffer f;
    f.Reset(640, 480, 16);
    std::vector<std::uint32_t> indices(10);
    std::vector<std::uint8_t> values(10);
    EXPECT_EQ(f.LinePixels(0, 0, 600, 0, indices, values), 0u);
}

}  // namespace
}  // namespace curvarium
