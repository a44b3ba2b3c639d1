#pragma once
// Turns the PC's screen into RGB pixels at its native resolution: 720x400 for the text mode
// (9-dot character cells), the mode's own size for the graphics modes. Windows and screen shots
// both use this, so what a test sees is what the window shows.

#include <array>
#include <cstdint>
#include <vector>

namespace curvarium {

class Pc;

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// The 16 colours of the text palette as 0xRRGGBB.
std::uint32_t PaletteColour(int index);

// The colour of each palette index of the graph screen in the PC's current mode, as 0xRRGGBB
// (the CGA modes map their few indexes onto their background and palette).
std::array<std::uint32_t, 16> ScreenPalette(const Pc& pc);

// blinkVisible: whether blinking characters are in their shown phase.
RgbImage RenderScreen(const Pc& pc, bool blinkVisible);

}  // namespace curvarium
