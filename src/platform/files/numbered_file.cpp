#include "platform/files/numbered_file.h"

#include <cstdio>
#include <filesystem>

namespace curvarium {

std::string NextFreeNumberedPath(const std::string& prefix, const std::string& extension,
                                 int first) {
    for (int n = first; n < 10000; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "-%03d", n);
        std::string path = prefix + number + extension;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec) && !ec) return path;
    }
    return {};
}

}  // namespace curvarium
