#pragma once
// Shrinking a 16-line glyph to the 14- or 8-line cell, for characters the smaller fonts lack.
// Used by the font generator at build time; kept apart so that it can be tested.

#include <cstdint>
#include <span>
#include <vector>

namespace curvarium {

// rows16 has 16 rows; height is 14 or 8.
std::vector<std::uint8_t> ShrinkGlyph(std::span<const std::uint8_t> rows16, int height);

}  // namespace curvarium
