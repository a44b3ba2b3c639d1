#include "platform/png_writer.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace curvarium {

bool WritePng(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    for (std::uint32_t p : image.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // Shots are many (every test screen, every F12): the fast setting writes a 640x480 screen
    // several times faster than with chosen row filters, for a file a few kilobytes larger.
    png.flags = PNG_IMAGE_FLAG_FAST;
    const bool written =
        png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), image.width * 3, nullptr) != 0;
    png_image_free(&png);
    return written;
}

}  // namespace curvarium
