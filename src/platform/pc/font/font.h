#pragma once
// Code page 437 glyphs for the three character cells of the PC's video modes.

#include <cstdint>
#include <span>

namespace curvarium {

// The rows of one glyph, top to bottom, one byte per pixel row, bit 7 the leftmost pixel.
// cellHeight is 16 (VGA text and 640x480), 14 (640x350) or 8 (the 200-line modes); any other
// height is treated as 16.
std::span<const std::uint8_t> GlyphRows(int cellHeight, std::uint8_t code);

}  // namespace curvarium
