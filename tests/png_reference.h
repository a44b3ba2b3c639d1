/*
 * Decodes a PNG file through libpng's simplified API into an RgbImage with one 0xRRGGBB value per
 * pixel, row after row, or gives no value when the file cannot be opened or decoded.
 */
#pragma once
// Reference images for tests: PNG files read back with libpng as 8-bit RGB, for a
// pixel-by-pixel comparison.

#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/render.h"

namespace curvarium::testing {

inline std::optional<RgbImage> ReadReferencePng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    // Must be set before PNG_IMAGE_SIZE, which sizes the buffer from it: a 4x3 picture takes 36
    // bytes.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    RgbImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.reserve(rgb.size() / 3);
    // Bytes FF AA 00 become 0xFFAA00.
    for (std::size_t at = 0; at + 2 < rgb.size(); at += 3)
        image.pixels.push_back(static_cast<std::uint32_t>(rgb[at]) << 16 |
                               static_cast<std::uint32_t>(rgb[at + 1]) << 8 | rgb[at + 2]);
    return image;
}

}  // namespace curvarium::testing
