/*
 * Paints a notice straight into a picture's pixel buffer: a band across the bottom, then the
 * text's glyphs dot by dot. The band's position and scale come from the picture's height alone,
 * and the same scale sizes the padding and letters.
 */
#include "platform/picture/notice_overlay.h"

#include <algorithm>

#include "platform/pc/cp437.h"
#include "platform/pc/font/font.h"

namespace curvarium {
namespace {

constexpr std::uint32_t kBand = 0x000000;
constexpr std::uint32_t kLetters = 0xFFFF55;  // the PC's yellow
constexpr int kGlyphWidth = 8, kGlyphHeight = 16, kPad = 4;

}  // namespace

std::string ScreenCopyNotice(const std::string& fullPath) {
    return "Pantalla guardada en " + fullPath;
}

NoticeBand NoticeBandFor(int height) {
    NoticeBand band;
    // Rounds height / 480 to the nearest whole number, at least 1: 400 gives 1, 720 gives 960 /
    // 480 = 2.
    band.scale = std::max(1, (height + 240) / 480);
    const int tall = (kGlyphHeight + 2 * kPad) * band.scale;
    band.bottom = height;
    // A picture shorter than the band is covered from row 0.
    band.top = std::max(0, height - tall);
    return band;
}

void DrawNotice(std::vector<std::uint32_t>& pixels, int width, int height,
                const std::string& utf8) {
    if (width <= 0 || height <= 0) return;
    // The at lambda below checks no bounds, so the buffer must hold the whole picture.
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return;
    const NoticeBand band = NoticeBandFor(height);
    const auto at = [&](int x, int y) -> std::uint32_t& {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    };
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = 0; x < width; ++x) at(x, y) = kBand;

    // Converted before measuring: one byte is then one glyph, so size() counts cells and a cut
    // cannot split a character.
    std::string text = Cp437(utf8);
    const int cell = kGlyphWidth * band.scale;
    const auto room = static_cast<std::size_t>(std::max(1, (width - 2 * kPad * band.scale) / cell));
    if (text.size() > room) {
        const std::string mark = "...";
        // With room for 79 glyphs the mark takes 3 and the last 76 stay; with room below 3 only
        // the mark is left.
        text = mark + text.substr(text.size() - (room - std::min(room, mark.size())));
    }
    const int left = kPad * band.scale;
    const int top = band.top + kPad * band.scale;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto rows = GlyphRows(kGlyphHeight, static_cast<std::uint8_t>(text[i]));
        // The glyph's own rows: a 16-line cell's glyph has exactly kGlyphHeight of them.
        for (int gy = 0; gy < static_cast<int>(rows.size()); ++gy) {
            for (int gx = 0; gx < kGlyphWidth; ++gx) {
                if (!(rows[static_cast<std::size_t>(gy)] & (0x80 >> gx))) continue;
                for (int dy = 0; dy < band.scale; ++dy)
                    for (int dx = 0; dx < band.scale; ++dx) {
                        const int x = left + static_cast<int>(i) * cell + gx * band.scale + dx;
                        const int y = top + gy * band.scale + dy;
                        // Clips glyphs that overrun a narrow or low picture.
                        if (x < width && y < height) at(x, y) = kLetters;
                    }
            }
        }
    }
}

}  // namespace curvarium
