#pragma once
// The glyph tables generated at build time from the console fonts (see font_gen.cpp), in code
// page 437 order, one byte per pixel row, bit 7 the leftmost dot.

#include <cstdint>

namespace curvarium::font {

extern const std::uint8_t kGlyphs16[256][16];
extern const std::uint8_t kGlyphs14[256][14];
extern const std::uint8_t kGlyphs8[256][8];

}  // namespace curvarium::font
