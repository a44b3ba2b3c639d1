#pragma once
// Writes an RGB image as an 8-bit RGB PNG file (with libpng).

#include <string>

#include "platform/render.h"

namespace curvarium {

bool WritePng(const std::string& path, const RgbImage& image);

}  // namespace curvarium
