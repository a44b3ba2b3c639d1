/*
 * Turns the PC's display state into an RGB picture, only reading the Pc. In text mode each cell is
 * drawn from its 16-row glyph; in graphics modes each pixel's colour index is looked up in a
 * palette chosen by the mode. Both paths fill 0xRRGGBB pixels row by row from the top left, and
 * nothing is kept between calls.
 */
#include "platform/pc/render.h"

#include <array>

#include "platform/pc/font/font.h"
#include "platform/pc/pc.h"

namespace curvarium {
namespace {

constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

RgbImage RenderText(const Pc& pc, bool blinkVisible) {
    const TextScreen& text = pc.text();
    RgbImage image;
    // Cells are 9 by 16 dots, so 80 by 25 text gives 720 by 400 pixels.
    image.width = text.columns() * 9;
    image.height = text.rows() * 16;
    image.pixels.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    for (int row = 1; row <= text.rows(); ++row) {
        for (int col = 1; col <= text.columns(); ++col) {
            TextCell cell = text.Cell(row, col);
            auto glyph = GlyphRows(16, cell.ch);
            std::uint32_t fg = kPalette[cell.fg & 15], bg = kPalette[cell.bg & 15];
            // In the hidden half of a blink the ink takes the background colour; the background
            // itself never blinks.
            bool showInk = !cell.blink || blinkVisible;
            // Line-drawing characters extend into the ninth dot column, as on a VGA card.
            bool extend = cell.ch >= 0xC0 && cell.ch <= 0xDF;
            for (int y = 0; y < 16; ++y) {
                std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
                for (int x = 0; x < 9; ++x) {
                    // Bit 7 is the leftmost dot. The ninth dot has no bit of its own: it repeats
                    // bit 0 or stays background.
                    bool on = x < 8 ? (bits & (0x80 >> x)) != 0 : extend && (bits & 1) != 0;
                    // Rows and columns count from 1, pixels from 0: at 80 columns, row 2, column
                    // 3, y 5, x 4 gives 21 * 720 + 22 = 15142.
                    std::size_t at = static_cast<std::size_t>((row - 1) * 16 + y) *
                                         static_cast<std::size_t>(image.width) +
                                     static_cast<std::size_t>((col - 1) * 9 + x);
                    image.pixels[at] = (on && showInk) ? fg : bg;
                }
            }
        }
    }
    return image;
}

}  // namespace

std::array<std::uint32_t, 16> ScreenPalette(const Pc& pc) {
    std::array<std::uint32_t, 16> palette = kPalette;
    if (pc.modeId() == mode::kCga320) {
        palette[0] = kPalette[static_cast<std::size_t>(pc.cgaBackground() & 15)];
        if (pc.cgaPalette() == 0) {
            palette[1] = kPalette[2];
            palette[2] = kPalette[4];
            palette[3] = kPalette[6];
        } else {
            palette[1] = kPalette[3];
            palette[2] = kPalette[5];
            palette[3] = kPalette[7];
        }
    } else if (pc.modeId() == mode::kCga640) {
        // Without this, index 1 would show as blue instead of white.
        palette[1] = kPalette[15];
    }
    return palette;
}

// Only the low four bits count, so 20 gives the red of 4.
std::uint32_t PaletteColour(int index) {
    return kPalette[static_cast<std::size_t>(index & 15)];
}

RgbImage RenderScreen(const Pc& pc, bool blinkVisible) {
    if (pc.inTextMode()) return RenderText(pc, blinkVisible);
    const FrameBuffer& frame = pc.frame();
    auto palette = ScreenPalette(pc);
    RgbImage image;
    image.width = frame.width();
    image.height = frame.height();
    image.pixels.resize(frame.pixels().size());
    // The mask keeps the lookup inside the 16 entries; blinkVisible has no effect here.
    for (std::size_t i = 0; i < frame.pixels().size(); ++i)
        image.pixels[i] = palette[frame.pixels()[i] & 15];
    return image;
}

}  // namespace curvarium
