/*
 * Gives each code the same hollow box, except 0 and space, which stay blank, so no glyph tables
 * are needed.
 */
#include "font/font.h"

#include <array>

namespace curvarium {

std::span<const std::uint8_t> GlyphRows(int cellHeight, std::uint8_t code) {
    // Static because the returned span still points into these arrays after the call ends.
    static const std::array<std::uint8_t, 16> blank{};
    static const std::array<std::uint8_t, 16> box{0,    0,    0x7e, 0x42, 0x42, 0x42, 0x42, 0x42,
                                                  0x42, 0x42, 0x42, 0x42, 0x7e, 0,    0,    0};
    int h = (cellHeight == 8 || cellHeight == 14) ? cellHeight : 16;
    const auto& rows = (code == ' ' || code == 0) ? blank : box;
    return std::span<const std::uint8_t>(rows.data(), static_cast<std::size_t>(h));
}

}  // namespace curvarium
