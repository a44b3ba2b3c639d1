#pragma once
// Writes an RGB image as a PNG file.

#include <string>

#include "platform/render.h"

namespace curvarium {

bool WritePng(const std::string& path, const RgbImage& image);

}  // namespace curvarium
