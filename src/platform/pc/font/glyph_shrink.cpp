#include "platform/pc/font/glyph_shrink.h"

#include <bit>

namespace curvarium {

// 14 lines: most glyphs keep their top 14 rows (the middle line of the box-drawing characters
// stays on row 7, where the 14-line fonts have it); a glyph that draws in its last two rows
// loses its first and last rows instead, unless those rows only continue a vertical line.
// 8 lines: each row takes the denser of two rows (joining them would smear thin strokes
// together), paired with an offset of one so that the middle line lands on row 4 as in the
// 8-line fonts.
std::vector<std::uint8_t> ShrinkGlyph(std::span<const std::uint8_t> rows16, int height) {
    auto row = [&](int y) { return rows16[static_cast<std::size_t>(y)]; };
    std::vector<std::uint8_t> out(static_cast<std::size_t>(height), 0);
    if (height == 14) {
        bool tailContinues =
            (row(14) == 0 || row(14) == row(13)) && (row(15) == 0 || row(15) == row(13));
        for (int y = 0; y < 14; ++y)
            out[static_cast<std::size_t>(y)] = row(tailContinues ? y : y + 1);
        return out;
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t upper = y == 0 ? 0 : row(2 * y - 1);
        std::uint8_t lower = row(2 * y);
        out[static_cast<std::size_t>(y)] =
            std::popcount(upper) > std::popcount(lower) ? upper : lower;
    }
    return out;
}

}  // namespace curvarium
