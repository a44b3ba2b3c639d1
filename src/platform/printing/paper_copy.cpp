#include "platform/printing/paper_copy.h"

#include <algorithm>

#include "platform/pc/pc.h"
#include "platform/pc/render.h"

namespace curvarium {
namespace {

// Perceived brightness of a colour, in thousandths of the red, green and blue weights.
int Brightness(std::uint32_t rgb) {
    const int red = static_cast<int>((rgb >> 16) & 0xFF);
    const int green = static_cast<int>((rgb >> 8) & 0xFF);
    const int blue = static_cast<int>(rgb & 0xFF);
    return 299 * red + 587 * green + 114 * blue;
}

}  // namespace

GreyImage PaperCopy(int width, int height, const std::vector<std::uint8_t>& pixels,
                    const std::array<std::uint32_t, 16>& palette) {
    GreyImage copy;
    copy.width = std::max(width, 0);
    copy.height = std::max(height, 0);
    const std::size_t count =
        static_cast<std::size_t>(copy.width) * static_cast<std::size_t>(copy.height);
    copy.pixels.assign(count, 255);

    // The colours in use, brightest first; ties keep the palette's order so that two colours
    // of the same brightness still get greys of their own.
    std::array<bool, 16> used{};
    for (std::size_t i = 0; i < count && i < pixels.size(); ++i) used[pixels[i] & 15] = true;
    std::vector<int> inks;
    for (int index = 1; index < 16; ++index)
        if (used[static_cast<std::size_t>(index)]) inks.push_back(index);
    std::stable_sort(inks.begin(), inks.end(), [&](int a, int b) {
        return Brightness(palette[static_cast<std::size_t>(a)]) >
               Brightness(palette[static_cast<std::size_t>(b)]);
    });

    // Evenly spaced from black to the lightest ink; a single colour is black.
    std::array<std::uint8_t, 16> grey;
    grey.fill(255);
    const int steps = static_cast<int>(inks.size()) - 1;
    for (int rank = 0; rank <= steps; ++rank)
        grey[static_cast<std::size_t>(inks[static_cast<std::size_t>(rank)])] =
            static_cast<std::uint8_t>(steps == 0 ? 0 : rank * kLightestInk / steps);

    for (std::size_t i = 0; i < count && i < pixels.size(); ++i)
        copy.pixels[i] = grey[pixels[i] & 15];
    return copy;
}

GreyImage PaperCopyOfScreen(const Pc& pc) {
    const FrameBuffer& frame = pc.frame();
    return PaperCopy(frame.width(), frame.height(), frame.pixels(), ScreenPalette(pc));
}

RgbImage PictureOf(const GreyImage& copy) {
    RgbImage picture;
    picture.width = copy.width;
    picture.height = copy.height;
    picture.pixels.reserve(copy.pixels.size());
    for (std::uint8_t grey : copy.pixels) picture.pixels.push_back(grey * 0x010101u);
    return picture;
}

}  // namespace curvarium
