// F12's picture: 4:3 at the window's usual size, every dot column a whole number of pixels.

#include <gtest/gtest.h>

#include "platform/picture/screen_copy.h"

namespace curvarium {
namespace {

struct CopySizeCase {
    int nativeWidth;
    PictureSize copy;
};

class ScreenCopySizes : public ::testing::TestWithParam<CopySizeCase> {};

TEST_P(ScreenCopySizes, AreFourToThreeAndWholeMultiplesOfTheNativeWidth) {
    EXPECT_EQ(ScreenCopySize(GetParam().nativeWidth), GetParam().copy);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenCopySizes,
                         ::testing::Values(CopySizeCase{720, {1440, 1080}},  // text
                                           CopySizeCase{640, {1280, 960}},   // VGA, EGA, CGA 640
                                           CopySizeCase{320, {1280, 960}},   // CGA 320
                                           CopySizeCase{0, {0, 0}}));

// A picture whose every dot differs from its neighbours, so that any blending or shift shows.
RgbImage Checkered(int width, int height) {
    RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(static_cast<std::uint32_t>((x * 37 + y * 11) % 256) << 16 |
                                   static_cast<std::uint32_t>(y % 256));
    return image;
}

// A screen of no dots, across or down, copies as an empty picture: no size without its dots.
TEST(ScreenCopyPicture, AScreenWithoutDotsCopiesAsNothing) {
    RgbImage flat;
    flat.width = 640;
    RgbImage narrow;
    narrow.height = 480;
    for (const RgbImage& native : {flat, narrow}) {
        const RgbImage copy = ScreenCopyPicture(native);
        EXPECT_EQ(copy.width, 0) << native.width;
        EXPECT_EQ(copy.height, 0) << native.width;
        EXPECT_TRUE(copy.pixels.empty()) << native.width;
    }
}

TEST(ScreenCopyPicture, VgaIsEveryDotDoubled) {
    const RgbImage native = Checkered(640, 480);
    const RgbImage copy = ScreenCopyPicture(native);
    ASSERT_EQ(copy.width, 1280);
    ASSERT_EQ(copy.height, 960);
    for (std::size_t y = 0; y < 960; ++y)
        for (std::size_t x = 0; x < 1280; ++x)
            ASSERT_EQ(copy.pixels[y * 1280 + x], native.pixels[y / 2 * 640 + x / 2])
                << x << "," << y;
}

TEST(ScreenCopyPicture, TextColumnsAreDoubledAndOnlyCutRowsBlended) {
    const RgbImage native = Checkered(720, 400);
    const RgbImage copy = ScreenCopyPicture(native);
    ASSERT_EQ(copy.width, 1440);
    ASSERT_EQ(copy.height, 1080);
    int pureRows = 0;
    for (int y = 0; y < 1080; ++y) {
        const int source = y * 400 / 1080;
        // A row that lies wholly inside one dot row is that row, column by column doubled.
        if ((y * 400) / 1080 != ((y + 1) * 400 - 1) / 1080) continue;
        ++pureRows;
        for (std::size_t x = 0; x < 1440; ++x)
            ASSERT_EQ(copy.pixels[static_cast<std::size_t>(y) * 1440 + x],
                      native.pixels[static_cast<std::size_t>(source) * 720 + x / 2])
                << x << "," << y;
    }
    EXPECT_GT(pureRows, 1080 / 2);
}

}  // namespace
}  // namespace curvarium
