#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

#include "platform/pc/font/font.h"
#include "platform/pc/font/glyph_shrink.h"

namespace curvarium {
namespace {

std::vector<std::uint8_t> Rows(int height, std::uint8_t code) {
    auto rows = GlyphRows(height, code);
    return {rows.begin(), rows.end()};
}

bool Blank(const std::vector<std::uint8_t>& rows) {
    return std::all_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0; });
}

class EveryCellHeight : public ::testing::TestWithParam<int> {};

// Every code has a glyph of the cell's height; the three blanks are empty and every other code
// shows something of its own. Two codes with the same glyph would mean a character was taken
// from the wrong place of a font.
TEST_P(EveryCellHeight, HasOneDistinctGlyphPerCode) {
    int height = GetParam();
    std::set<std::vector<std::uint8_t>> seen;
    for (int c = 0; c < 256; ++c) {
        auto code = static_cast<std::uint8_t>(c);
        auto rows = Rows(height, code);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(height)) << "code " << c;
        if (c == 0 || c == 0x20 || c == 0xFF) {
            EXPECT_TRUE(Blank(rows)) << "code " << c;
            continue;
        }
        EXPECT_FALSE(Blank(rows)) << "code " << c;
        EXPECT_TRUE(seen.insert(rows).second) << "code " << c << " repeats another glyph";
    }
}

// The block and line characters must fill their cell to its edges, so that boxes close and
// blocks join. Several of them sit where other code pages put letters (code page 850 has
// accented capitals at 0xB5 and 0xD8 and the currency sign at 0xCF), so these also prove the
// smaller cells are in code page 437 order.
TEST_P(EveryCellHeight, LineAndBlockCharactersReachTheirEdges) {
    int height = GetParam();
    auto h = static_cast<std::size_t>(height);
    // Characters with a vertical stroke through the whole cell.
    for (std::uint8_t code :
         std::initializer_list<std::uint8_t>{0xB3, 0xBA, 0xB5, 0xB9, 0xC5, 0xCE, 0xD8, 0xD7}) {
        auto rows = Rows(height, code);
        EXPECT_NE(rows.front(), 0) << "code " << int(code) << " does not reach the top";
        EXPECT_NE(rows.back(), 0) << "code " << int(code) << " does not reach the bottom";
    }
    // Characters with a horizontal stroke across the whole cell.
    for (std::uint8_t code :
         std::initializer_list<std::uint8_t>{0xC4, 0xCD, 0xC5, 0xCF, 0xD1, 0xCB, 0xD8}) {
        auto rows = Rows(height, code);
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0xFF; }))
            << "code " << int(code) << " has no full-width row";
    }
    // Corners: '┌' reaches right and bottom but not the top.
    auto corner = Rows(height, 0xDA);
    EXPECT_EQ(corner.front(), 0);
    EXPECT_NE(corner.back(), 0);
    EXPECT_TRUE(std::any_of(corner.begin(), corner.end(), [](std::uint8_t r) { return r & 1; }));
    // Blocks.
    for (std::size_t y = 0; y < h; ++y) {
        EXPECT_EQ(Rows(height, 0xDB)[y], 0xFF) << "full block row " << y;
        EXPECT_EQ(Rows(height, 0xDD)[y], 0xF0) << "left half block row " << y;
        EXPECT_EQ(Rows(height, 0xDE)[y], 0x0F) << "right half block row " << y;
    }
    EXPECT_EQ(Rows(height, 0xDF).front(), 0xFF);  // upper half block
    EXPECT_EQ(Rows(height, 0xDF).back(), 0x00);
    EXPECT_EQ(Rows(height, 0xDC).front(), 0x00);  // lower half block
    EXPECT_EQ(Rows(height, 0xDC).back(), 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Font, EveryCellHeight, ::testing::Values(16, 14, 8));

// Each cell height has glyphs drawn for it, not one font cut to size: the characters the
// program writes most (letters, box frames, the maths signs) are drawn differently in the
// 8-line cell than in the top rows of the taller ones.
TEST(Font, CellHeightsHaveTheirOwnGlyphs) {
    const std::uint8_t codes[] = {'A', 'x', 0xC4, 0xDA, 0xF1, 0xEC, 0xF3, 0xF4};
    for (std::uint8_t code : codes) {
        auto r16 = Rows(16, code), r14 = Rows(14, code), r8 = Rows(8, code);
        EXPECT_FALSE(Blank(r16) || Blank(r14) || Blank(r8)) << "code " << int(code);
        EXPECT_NE(std::vector<std::uint8_t>(r16.begin(), r16.begin() + 8), r8)
            << "code " << int(code);
        EXPECT_NE(std::vector<std::uint8_t>(r14.begin(), r14.begin() + 8), r8)
            << "code " << int(code);
    }
    // Letters sit lower in the 16-line cell than in the 14-line one.
    auto a16 = Rows(16, 'A');
    EXPECT_NE(std::vector<std::uint8_t>(a16.begin(), a16.begin() + 14), Rows(14, 'A'));
}

// A character the smaller fonts lack is shrunk from its 16-line glyph. Shrunk line and block
// characters must come out as the fonts drawn for those cells have them, so that a derived
// glyph joins its neighbours in a box.
TEST(ShrinkGlyph, LineCharactersMatchTheFourteenLineFont) {
    for (int c = 0xB3; c <= 0xDF; ++c) {
        auto code = static_cast<std::uint8_t>(c);
        EXPECT_EQ(ShrinkGlyph(GlyphRows(16, code), 14), Rows(14, code)) << "code " << c;
    }
}

TEST(ShrinkGlyph, SingleLinesMatchTheEightLineFont) {
    // The double lines cannot keep their gap in half the rows; the single ones must line up.
    const std::uint8_t codes[] = {0xB3, 0xB4, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4,
                                  0xC5, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};
    for (std::uint8_t code : codes)
        EXPECT_EQ(ShrinkGlyph(GlyphRows(16, code), 8), Rows(8, code)) << "code " << int(code);
}

TEST(ShrinkGlyph, KeepsEveryGlyphVisible) {
    for (int c = 1; c < 255; ++c) {
        auto code = static_cast<std::uint8_t>(c);
        if (code == 0x20) continue;
        for (int height : {14, 8})
            EXPECT_FALSE(Blank(ShrinkGlyph(GlyphRows(16, code), height)))
                << "code " << c << " in " << height << " lines";
    }
}

// Heights the PC does not use fall back to the 16-line cell rather than reading out of bounds.
TEST(Font, OtherHeightsUseTheSixteenLineCell) {
    EXPECT_EQ(Rows(12, 'A'), Rows(16, 'A'));
    EXPECT_EQ(Rows(0, 'A'), Rows(16, 'A'));
}

}  // namespace
}  // namespace curvarium
