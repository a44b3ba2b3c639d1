#include "platform/picture/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace curvarium {

namespace {

bool Fail(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

std::vector<std::uint8_t> RgbBytes(const RgbImage& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    for (std::uint32_t p : image.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    return rgb;
}

// The bytes of one row of RgbBytes: every call that measures or writes reads the rows so.
png_int_32 RowBytes(const RgbImage& image) {
    return static_cast<png_int_32>(image.width) * 3;
}

png_image PngOf(const RgbImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // Shots are many (every test screen, every F12): the fast setting writes a 640x480 screen
    // several times faster than with chosen row filters, for a file a few kilobytes larger.
    png.flags = PNG_IMAGE_FLAG_FAST;
    return png;
}

}  // namespace

std::optional<std::string> EncodePng(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    const std::vector<std::uint8_t> rgb = RgbBytes(image);
    png_image png = PngOf(image);
    png_alloc_size_t size = 0;
    // Measured first, then written into a buffer of that size.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), RowBytes(image), nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    const bool written = png_image_write_to_memory(&png, bytes.data(), &size, 0, rgb.data(),
                                                   RowBytes(image), nullptr) != 0;
    png_image_free(&png);
    if (!written) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

bool WritePng(const std::string& path, const RgbImage& image, std::string* reason) {
    if (image.width <= 0 || image.height <= 0) return Fail(reason, "empty picture");
    const std::vector<std::uint8_t> rgb = RgbBytes(image);
    png_image png = PngOf(image);
    // The file is opened and closed here, so that a failure keeps the system's reason.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(reason, std::strerror(errno));
    errno = 0;
    bool written =
        png_image_write_to_stdio(&png, file, 0, rgb.data(), RowBytes(image), nullptr) != 0;
    const int writeError = errno;
    png_image_free(&png);
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    if (written && closed) return true;
    std::remove(path.c_str());  // no half-written picture is left behind
    const int error = !written ? writeError : closeError;
    return Fail(reason, error ? std::strerror(error) : "the picture could not be encoded");
}

}  // namespace curvarium
