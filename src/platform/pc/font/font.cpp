/*
 * Hands out a glyph's rows as a view into constant tables, copying nothing.
 */
#include "platform/pc/font/font.h"

#include "platform/pc/font/font_tables.h"

namespace curvarium {

std::span<const std::uint8_t> GlyphRows(int cellHeight, std::uint8_t code) {
    switch (cellHeight) {
        case 14:
            return font::kGlyphs14[code];
        case 8:
            return font::kGlyphs8[code];
        // The span has 16 rows here, even for a cellHeight of 10.
        default:
            return font::kGlyphs16[code];
    }
}

}  // namespace curvarium
