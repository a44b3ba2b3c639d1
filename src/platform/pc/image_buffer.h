#pragma once
// A saved pixel rectangle. Its capacity is counted in 16-bit words, like the memory the PC would
// set aside for it, and a rectangle is packed at the mode's bits per pixel to decide whether it
// fits.

#include <cstdint>
#include <vector>

#include "platform/pc/text_screen.h"

namespace curvarium {

struct ImageBuffer {
    int capacityWords = 0;

    // What the last save stored: the rectangle that was on the screen, as an offset from the
    // requested corner and a size, one palette index per pixel.
    bool holdsImage = false;
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    int left = 0;  // where the stored pixels were on the screen
    int top = 0;

    // The text cells that lay wholly inside the rectangle, so that putting it back puts back what
    // the screen's text layer says as well as its pixels. cellLeft/cellTop: pixel offset of the
    // first whole cell within the stored pixels.
    int cellWidth = 0;
    int cellHeight = 0;
    int cellLeft = 0;
    int cellTop = 0;
    int cellColumns = 0;
    int cellRows = 0;
    std::vector<TextCell> cells;

    // Words needed for a width x height rectangle at the given bits per pixel: a two-word header
    // and every row padded to a whole byte.
    static int WordsNeeded(int width, int height, int bitsPerPixel) {
        long long rowBytes = (static_cast<long long>(width) * bitsPerPixel + 7) / 8;
        long long bytes = rowBytes * height;
        return static_cast<int>(2 + (bytes + 1) / 2);
    }
};

}  // namespace curvarium
