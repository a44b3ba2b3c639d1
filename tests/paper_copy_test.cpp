#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/printing/paper_copy.h"

namespace curvarium {
namespace {

// Colours as 0xRRGGBB, indexed by dot value.
constexpr std::array<std::uint32_t, 16> kScreen = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct PaperCase {
    const char* what;
    // One row of palette indices; its length is the picture's width, and greys holds one expected
    // value per dot.
    std::vector<std::uint8_t> dots;
    std::array<std::uint32_t, 16> palette;
    std::vector<std::uint8_t> greys;
};

// Overwrites the leading entries of kScreen and keeps the rest; the list must not exceed 16
// colours, as the index is unchecked.
std::array<std::uint32_t, 16> Palette(std::initializer_list<std::uint32_t> first) {
    std::array<std::uint32_t, 16> palette = kScreen;
    std::size_t i = 0;
    for (std::uint32_t rgb : first) palette[i++] = rgb;
    return palette;
}

TEST(PaperCopy, BackgroundIsPaperAndColoursAreDistinctGreysBrightestDarkest) {
    const PaperCase cases[] = {
        {"one colour is black ink", {0, 15, 0}, kScreen, {255, 0, 255}},
        {"a blue background is still paper",
         {0, 1, 0},
         Palette({0x0000AA, 0xFFFFFF}),
         {255, 0, 255}},
        // Cyan, magenta, light grey: the brightest darkest, the others evenly lighter up to the
        // lightest ink, a grey of 160.
        {"cga palette 1",
         {0, 1, 2, 3},
         Palette({0x000000, 0x55FFFF, 0xFF55FF, 0xAAAAAA}),
         {255, 0, 160, 80}},
        {"two colours alike still differ",
         {2, 1, 0},
         Palette({0x000000, 0x00AA00, 0x00AA00}),
         {kLightestInk, 0, 255}},
        {"unused colours take no grey", {9, 0, 14}, kScreen, {kLightestInk, 255, 0}},
        // Brightness weighs red, green and blue as television does (299, 587, 114): a dark red
        // of 98 is brighter than the purest blue.
        {"blue weighs little",
         {0, 1, 2},
         Palette({0x000000, 0x0000FF, 0x620000}),
         {255, kLightestInk, 0}},
    };
    for (const PaperCase& c : cases) {
        const int width = static_cast<int>(c.dots.size());
        GreyImage copy = PaperCopy(width, 1, c.dots, c.palette);
        EXPECT_EQ(copy.width, width) << c.what;
        EXPECT_EQ(copy.height, 1) << c.what;
        EXPECT_EQ(copy.pixels, c.greys) << c.what;
    }
}

TEST(PaperCopy, OfTheScreenIsDotForDotInTheModesColours) {
    Pc pc;
    ASSERT_TRUE(pc.SetGraphicsMode(mode::kCga320));
    pc.SetCgaBackgroundAndPalette(1, 1);
    // Palette 1 of the 320-dot mode: cyan, magenta, light grey; light grey is the brightest.
    pc.DrawLine(0, 0, 319, 0, 1);
    pc.DrawLine(0, 199, 319, 199, 3);
    GreyImage copy = PaperCopyOfScreen(pc);
    ASSERT_EQ(copy.width, 320);
    ASSERT_EQ(copy.height, 200);
    // Only values 1 and 3 are drawn, so the two inks take the ends of the grey range and undrawn
    // magenta takes none.
    EXPECT_EQ(copy.pixels[0], kLightestInk);
    EXPECT_EQ(copy.pixels[199 * 320], 0);
    // Pixels are stored row by row, y * 320 + x; row 100 lies between the two lines and is still
    // background.
    EXPECT_EQ(copy.pixels[100 * 320 + 5], 255);
}

}  // namespace
}  // namespace curvarium
