#pragma once
// Reference images for tests: PNG files as the PC's own writer makes them (8-bit RGB, no row
// filters), read back for a pixel-by-pixel comparison.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/render.h"

namespace curvarium::testing {

inline std::optional<RgbImage> ReadReferencePng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(file[at]) << 24 |
               static_cast<std::uint32_t>(file[at + 1]) << 16 |
               static_cast<std::uint32_t>(file[at + 2]) << 8 | file[at + 3];
    };
    if (file.size() < 8) return std::nullopt;
    RgbImage image;
    std::vector<unsigned char> packed;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = u32(at);
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::size_t data = at + 8;
        if (data + length + 4 > file.size()) return std::nullopt;
        if (type == "IHDR") {
            image.width = static_cast<int>(u32(data));
            image.height = static_cast<int>(u32(data + 4));
            if (file[data + 8] != 8 || file[data + 9] != 2) return std::nullopt;  // 8-bit RGB only
        } else if (type == "IDAT") {
            packed.insert(packed.end(), file.begin() + static_cast<std::ptrdiff_t>(data),
                          file.begin() + static_cast<std::ptrdiff_t>(data + length));
        }
        at = data + length + 4;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3 + 1;
    std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(image.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        return std::nullopt;
    image.pixels.reserve(static_cast<std::size_t>(image.width) *
                         static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* row = raw.data() + static_cast<std::size_t>(y) * rowBytes;
        if (row[0] != 0) return std::nullopt;  // the writer never filters
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = row + 1 + 3 * x;
            image.pixels.push_back(static_cast<std::uint32_t>(p[0]) << 16 |
                                   static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
        }
    }
    return image;
}

}  // namespace curvarium::testing
