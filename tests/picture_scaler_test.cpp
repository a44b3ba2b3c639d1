// The window's software scaling: no row or column of the picture may vanish when the window is
// smaller than the picture, whole multiples stay exact, and only what changed is redrawn.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/picture/picture_scaler.h"

namespace curvarium {
namespace {

RgbImage Filled(int width, int height, std::uint32_t colour) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
    return image;
}

// Where dot (x, y) of a picture `width` dots wide is held: row by row.
std::size_t At(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

std::vector<std::uint32_t> ScaleWhole(const RgbImage& image, int width, int height) {
    PictureScaler scaler;
    scaler.Configure(image.width, image.height, width, height);
    std::vector<std::uint32_t> out;
    PixelSpan span = scaler.Scale(image, {0, 0, image.width, image.height}, out);
    EXPECT_EQ(span, (PixelSpan{0, 0, width, height}));
    return out;
}

int Green(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFF);
}

struct SizeCase {
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

class EveryLineSurvives : public ::testing::TestWithParam<SizeCase> {};

// A one-dot line (an axis, the stroke of a minus sign) at any row or column still shows, at
// least a fifth as bright (it is spread over the window pixels it touches), however the window
// shrinks or enlarges the picture.
TEST_P(EveryLineSurvives, RowsAndColumns) {
    const SizeCase& c = GetParam();
    for (int line = 0; line < c.sourceHeight; line += 7) {
        RgbImage image = Filled(c.sourceWidth, c.sourceHeight, 0);
        for (int x = 0; x < c.sourceWidth; ++x) image.pixels[At(x, line, c.sourceWidth)] = 0x00FF00;
        std::vector<std::uint32_t> out = ScaleWhole(image, c.targetWidth, c.targetHeight);
        int brightest = 0;
        for (int y = 0; y < c.targetHeight; ++y)
            brightest = std::max(brightest, Green(out[At(c.targetWidth / 2, y, c.targetWidth)]));
        EXPECT_GE(brightest, 50) << "row " << line;
    }
    for (int line = 0; line < c.sourceWidth; line += 7) {
        RgbImage image = Filled(c.sourceWidth, c.sourceHeight, 0);
        for (int y = 0; y < c.sourceHeight; ++y)
            image.pixels[At(line, y, c.sourceWidth)] = 0x00FF00;
        std::vector<std::uint32_t> out = ScaleWhole(image, c.targetWidth, c.targetHeight);
        int brightest = 0;
        for (int x = 0; x < c.targetWidth; ++x)
            brightest = std::max(brightest, Green(out[At(x, c.targetHeight / 2, c.targetWidth)]));
        EXPECT_GE(brightest, 50) << "column " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Window, EveryLineSurvives,
                         ::testing::Values(SizeCase{640, 480, 320, 240},  // the smallest window
                                           SizeCase{640, 480, 400, 300},
                                           SizeCase{640, 350, 333, 250},  // EGA
                                           SizeCase{720, 400, 320, 240},  // text mode
                                           SizeCase{640, 200, 800, 600},  // CGA enlarged
                                           SizeCase{640, 480, 1001, 751}));

TEST(PictureScaler, WholeMultiplesAreExactBlocks) {
    RgbImage image = Filled(4, 2, 0);
    image.pixels = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xFFFFFF, 0x000000, 0x123456, 0x654321};
    std::vector<std::uint32_t> out = ScaleWhole(image, 12, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(out[At(x, y, 12)], image.pixels[At(x / 3, y / 3, 4)]);
}

TEST(PictureScaler, AFlatColourStaysExactlyThatColour) {
    // The last: shrunk by ten, more than a window ever does, the outer taps dropped.
    for (SizeCase c :
         {SizeCase{640, 480, 317, 241}, SizeCase{720, 400, 999, 749}, SizeCase{640, 480, 64, 48}}) {
        std::vector<std::uint32_t> out = ScaleWhole(Filled(c.sourceWidth, c.sourceHeight, 0xAA5501),
                                                    c.targetWidth, c.targetHeight);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](auto p) { return p == 0xAA5501; }));
    }
}

// One scaler follows the picture and the window as they change size (a new mode, a resized
// window), and scales nothing from a picture of another size than it was set for.
TEST(PictureScaler, SetAgainForEachSizeAndNothingForAnother) {
    RgbImage picture = Filled(640, 480, 0);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    RgbImage small = Filled(320, 200, 0x00AA00);
    small.pixels[At(10, 20, 320)] = 0xFFFFFF;
    PictureScaler scaler;
    std::vector<std::uint32_t> out;
    // In turn the picture alone changes size, then the window alone.
    struct Step {
        const RgbImage* image;
        int width, height;
    };
    for (const Step& step :
         {Step{&picture, 500, 375}, Step{&small, 500, 375}, Step{&small, 999, 749},
          Step{&picture, 999, 749}, Step{&picture, 500, 375}}) {
        const RgbImage& image = *step.image;
        scaler.Configure(image.width, image.height, step.width, step.height);
        scaler.Scale(image, {0, 0, image.width, image.height}, out);
        EXPECT_EQ(out, ScaleWhole(image, step.width, step.height)) << image.width << step.width;
    }
    // A picture of one dot, changed, is drawn again over the whole window.
    scaler.Configure(1, 1, 10, 10);
    scaler.Scale(Filled(1, 1, 0), {0, 0, 1, 1}, out);
    scaler.Scale(Filled(1, 1, 0xFFFFFF), {0, 0, 1, 1}, out);
    EXPECT_EQ(out, ScaleWhole(Filled(1, 1, 0xFFFFFF), 10, 10));

    scaler.Configure(640, 480, 500, 375);
    const std::vector<std::uint32_t> kept = out;
    for (const RgbImage& other : {Filled(640, 350, 1), Filled(320, 480, 1)}) {
        EXPECT_TRUE(scaler.Scale(other, {0, 0, other.width, other.height}, out).empty());
        EXPECT_EQ(out, kept);
    }
}

// Shrunk by three, each dot weighs a third; the rounding's remainder goes to the first of the
// equally heavy dots.
TEST(PictureScaler, ThreeDotsShrunkIntoOneWeighAThirdEach) {
    struct Case {
        std::uint32_t left, middle, right, shown;
    };
    for (const Case& c : {Case{0xFFFFFF, 0, 0, 0x565656}, Case{0, 0xFFFFFF, 0, 0x555555},
                          Case{0, 0, 0xFFFFFF, 0x555555}}) {
        RgbImage image = Filled(3, 1, 0);
        image.pixels = {c.left, c.middle, c.right};
        EXPECT_EQ(ScaleWhole(image, 1, 1), std::vector<std::uint32_t>{c.shown}) << c.left;
    }
}

// Nine dots into one: the weighted sum, 2064383 / 65536 = 31.49998, rounds to 31 in every
// channel (the rounding's half, and sums that start at nothing, are exact).
TEST(PictureScaler, NineDotsShrunkIntoOneRoundToTheNearestLevel) {
    RgbImage image = Filled(3, 3, 0);
    image.pixels[At(0, 0, 3)] = 0x494949;  // 73, weighing 86 * 86
    image.pixels[At(1, 1, 3)] = 0xD3D3D3;  // 211, weighing 85 * 85
    EXPECT_EQ(ScaleWhole(image, 1, 1), std::vector<std::uint32_t>{0x1F1F1F});
}

// Redrawing only the changed part gives the same window as scaling everything again.
TEST(PictureScaler, APartialRedrawMatchesAFullOne) {
    // No two dots beside each other alike, so that only the changed ones compare unequal.
    RgbImage before = Filled(640, 480, 0x0000AA);
    for (std::size_t i = 0; i < before.pixels.size(); ++i)
        before.pixels[i] += static_cast<std::uint32_t>(i % 251);
    RgbImage after = before;
    for (int y = 100; y < 116; ++y)
        for (int x = 200; x < 208; ++x) after.pixels[At(x, y, 640)] = 0xFFFF55;
    PixelSpan changed = ChangedSpan(before, after);
    EXPECT_EQ(changed, (PixelSpan{200, 100, 208, 116}));

    for (SizeCase c : {SizeCase{640, 480, 500, 375}, SizeCase{640, 480, 1111, 833}}) {
        PictureScaler scaler;
        scaler.Configure(640, 480, c.targetWidth, c.targetHeight);
        std::vector<std::uint32_t> window;
        scaler.Scale(before, {0, 0, 640, 480}, window);
        PixelSpan redrawn = scaler.Scale(after, changed, window);
        EXPECT_LT((redrawn.x1 - redrawn.x0) * (redrawn.y1 - redrawn.y0),
                  c.targetWidth * c.targetHeight / 100);
        EXPECT_EQ(window, ScaleWhole(after, c.targetWidth, c.targetHeight));
    }
    EXPECT_TRUE(ChangedSpan(after, after).empty());
    // A change in the first dot of the first row is found too.
    RgbImage corner = before;
    corner.pixels[0] = 0xFFFF55;
    EXPECT_EQ(ChangedSpan(before, corner), (PixelSpan{0, 0, 1, 1}));
    // A picture of another size (a new mode) changed everywhere, whichever side changed.
    EXPECT_EQ(ChangedSpan(Filled(640, 480, 1), Filled(640, 350, 1)), (PixelSpan{0, 0, 640, 350}));
    EXPECT_EQ(ChangedSpan(Filled(320, 200, 1), Filled(640, 200, 1)), (PixelSpan{0, 0, 640, 200}));
}

// Each window pixel is the average of the part of the picture it covers, even where it covers a
// sliver of a dot: three dots into two pixels give each a third of the middle dot, two into three
// give the middle pixel half of each.
struct AverageCase {
    std::vector<int> greens;  // a row of dots, green only
    int targetWidth;
    std::vector<int> expected;
};

TEST(PictureScaler, EachPixelIsTheAverageOfWhatItCovers) {
    for (const AverageCase& c :
         {AverageCase{{0, 255, 0}, 2, {85, 85}}, AverageCase{{0, 255}, 3, {0, 128, 255}},
          AverageCase{{255, 0, 0, 0}, 3, {191, 0, 0}}}) {
        const int width = static_cast<int>(c.greens.size());
        RgbImage image = Filled(width, 1, 0);
        for (std::size_t x = 0; x < c.greens.size(); ++x)
            image.pixels[x] = static_cast<std::uint32_t>(c.greens[x]) << 8;
        const std::vector<std::uint32_t> out = ScaleWhole(image, c.targetWidth, 1);
        std::vector<int> greens;
        for (std::uint32_t p : out) greens.push_back(Green(p));
        EXPECT_EQ(greens, c.expected) << width << " dots into " << c.targetWidth;
    }
}

// A span without width or without height holds no pixel: nothing is scaled for it.
TEST(PictureScaler, ASpanWithoutWidthOrHeightIsEmpty) {
    for (const PixelSpan s : {PixelSpan{3, 0, 3, 2}, PixelSpan{0, 1, 4, 1}, PixelSpan{4, 0, 3, 2},
                              PixelSpan{0, 2, 4, 1}}) {
        EXPECT_TRUE(s.empty()) << s.x0 << "," << s.y0 << " " << s.x1 << "," << s.y1;
        PictureScaler scaler;
        scaler.Configure(4, 2, 8, 4);
        std::vector<std::uint32_t> window(32, 0x123456);
        EXPECT_TRUE(scaler.Scale(Filled(4, 2, 0xFFFFFF), s, window).empty());
        EXPECT_EQ(window, std::vector<std::uint32_t>(32, 0x123456));
    }
    EXPECT_FALSE((PixelSpan{3, 1, 4, 2}).empty());
}

struct RectCase {
    int outputWidth, outputHeight, pictureWidth;
    WindowRect expected;
};

class PictureRectCase : public ::testing::TestWithParam<RectCase> {};

TEST_P(PictureRectCase, FourToThreeSnappedToNearWholeMultiples) {
    const RectCase& c = GetParam();
    EXPECT_EQ(PictureRect(c.outputWidth, c.outputHeight, c.pictureWidth), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Window, PictureRectCase,
    ::testing::Values(RectCase{1300, 975, 640, {10, 7, 1280, 960}},  // just above twice
                      RectCase{1000, 750, 640, {0, 0, 1000, 750}},   // far from a multiple
                      RectCase{1000, 600, 640, {100, 0, 800, 600}},  // bars at the sides
                      RectCase{400, 300, 640, {0, 0, 400, 300}},     // smaller than the picture
                      RectCase{760, 570, 720, {20, 15, 720, 540}},   // text mode at its size
                      RectCase{0, 480, 640, {0, 0, 0, 0}},
                      // A tenth left over is too far: the whole box; just under, the multiple.
                      RectCase{1000, 750, 900, {0, 0, 1000, 750}},
                      RectCase{1000, 750, 901, {49, 37, 901, 675}},
                      // A picture of no width has no multiple: the whole box.
                      RectCase{1000, 750, 0, {0, 0, 1000, 750}},
                      // A box exactly a whole multiple of the picture wide (once, or 801
                      // times a dot) shows it at that multiple, its own 4:3 height a line
                      // under the box's.
                      RectCase{1000, 601, 801, {99, 0, 801, 600}},
                      RectCase{1000, 601, 1, {99, 0, 801, 600}}));

}  // namespace
}  // namespace curvarium
