#pragma once
// Writes an RGB image as an 8-bit RGB PNG file (with libpng).

#include <string>

#include "platform/pc/render.h"

namespace curvarium {

// False when the file cannot be written; reason, when given, then receives the system's reason
// ("Permission denied", "No such file or directory", ...).
bool WritePng(const std::string& path, const RgbImage& image, std::string* reason = nullptr);

}  // namespace curvarium
