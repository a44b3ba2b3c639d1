#pragma once
// A graph screen as a print-screen service puts it on paper: the background is the white of the
// sheet and every colour becomes ink, the brighter on the screen the darker on the paper, each
// colour in use a grey of its own. One grey per screen dot, so lines and letters stay as sharp
// as the dots that make them; a reader scales it (without smoothing) to the screen's 4:3 shape.
// Platform-independent: the desktop's PDF printer and the browser's page both use it.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/render.h"

namespace curvarium {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row; 0 full ink, 255 bare paper
};

// pixels: one palette index per dot (width x height, row by row); index 0 is the background.
// palette: the colour of each index as 0xRRGGBB, as the screen shows it.
GreyImage PaperCopy(int width, int height, const std::vector<std::uint8_t>& pixels,
                    const std::array<std::uint32_t, 16>& palette);

class Pc;

// The PC's graph screen on paper.
GreyImage PaperCopyOfScreen(const Pc& pc);

// The paper copy as the picture a printer places: each grey in all three channels.
RgbImage PictureOf(const GreyImage& copy);

// The lightest grey given to a colour: light enough to tell apart from the darkest, dark
// enough that a thin line of it still prints.
inline constexpr std::uint8_t kLightestInk = 160;

}  // namespace curvarium
