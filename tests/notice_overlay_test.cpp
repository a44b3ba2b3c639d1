// The host's notice over the bottom of the shown picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/font/font.h"
#include "platform/picture/notice_overlay.h"

namespace curvarium {
namespace {

constexpr std::uint32_t kPicture = 0x123456, kBand = 0x000000, kLetters = 0xFFFF55;

TEST(NoticeOverlay, TheBandGrowsWithThePictureInWholeSteps) {
    struct Case {
        int height, scale, top;
    };
    for (const Case& c : {Case{480, 1, 456}, Case{719, 1, 695}, Case{720, 2, 672},
                          Case{1200, 3, 1128}, Case{20, 1, 0}}) {
        const NoticeBand band = NoticeBandFor(c.height);
        EXPECT_EQ(band.scale, c.scale) << c.height;
        EXPECT_EQ(band.top, c.top) << c.height;
        EXPECT_EQ(band.bottom, c.height) << c.height;
    }
}

// Every pixel of the picture: the band dark with each letter's 8x16 dots at the band's scale in
// a cell of its own from the band's padding on, everything above the band (and past the
// picture's end) left as it was.
void ExpectNotice(int width, int height, const std::string& shown, const std::string& text) {
    const auto w = static_cast<std::size_t>(width);
    std::vector<std::uint32_t> pixels(w * static_cast<std::size_t>(height + 1), kPicture);
    DrawNotice(pixels, width, height, text);
    const NoticeBand band = NoticeBandFor(height);
    const int s = band.scale, left = 4 * s, top = band.top + 4 * s;
    std::vector<std::uint32_t> expected(pixels.size(), kPicture);
    for (int y = band.top; y < height; ++y)
        for (int x = 0; x < width; ++x) expected[static_cast<std::size_t>(y * width + x)] = kBand;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto rows = GlyphRows(16, static_cast<std::uint8_t>(shown[i]));
        for (int gy = 0; gy < 16; ++gy)
            for (int gx = 0; gx < 8; ++gx)
                if (rows[static_cast<std::size_t>(gy)] & (0x80 >> gx))
                    for (int d = 0; d < s * s; ++d) {
                        const int x = left + static_cast<int>(i) * 8 * s + gx * s + d % s;
                        const int y = top + gy * s + d / s;
                        if (x < width && y < height)
                            expected[static_cast<std::size_t>(y * width + x)] = kLetters;
                    }
    }
    for (std::size_t k = 0; k < pixels.size(); ++k)
        ASSERT_EQ(pixels[k], expected[k]) << text << ": pixel " << k % w << "," << k / w;
}

TEST(NoticeOverlay, LettersInTheirCellsAtTheBandsScale) {
    ExpectNotice(640, 480, "Informe enviado", "Informe enviado");
    ExpectNotice(640, 960, "AW", "AW");
    // A full block has dots in its first row, a right half block in its last column only.
    ExpectNotice(640, 480, "\xDB\xDE", "\u2588\u2590");
}

// The picture's own pixels, not one more: drawn when they are all there, not when one is short.
TEST(NoticeOverlay, DrawnOnlyWhereThePictureHasAllItsPixels) {
    std::vector<std::uint32_t> exact(640 * 480, kPicture);
    DrawNotice(exact, 640, 480, "A");
    EXPECT_EQ(exact.back(), kBand);
    std::vector<std::uint32_t> shorter(640 * 480 - 1, kPicture);
    DrawNotice(shorter, 640, 480, "A");
    EXPECT_EQ(shorter, std::vector<std::uint32_t>(640 * 480 - 1, kPicture));
}

// A text too long for the width keeps as many of its last letters as fit after "...".
TEST(NoticeOverlay, ALongTextKeepsAsManyOfItsLastLettersAsFit) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    ExpectNotice(200, 480, "..." + text.substr(text.size() - 21), text);  // (200 - 8) / 8 cells
    ExpectNotice(412, 960, "..." + text.substr(text.size() - 21), text);  // (412 - 16) / 16
    ExpectNotice(200, 480, text.substr(0, 24), text.substr(0, 24));       // just fits: whole
}

// On a picture too small for the band the letters are cut at its right and bottom edges.
TEST(NoticeOverlay, LettersAreCutAtTheEdgesOfATinyPicture) {
    for (int width = 1; width < 40; ++width)  // room for at most three letters
        for (int height = 1; height <= 24; ++height)
            ExpectNotice(width, height, "...", "Informe enviado");
    ExpectNotice(20, 24, "...", "ab");  // room for one letter: not two
}

}  // namespace
}  // namespace curvarium
