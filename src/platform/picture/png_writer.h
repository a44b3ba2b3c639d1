#pragma once
// Writes an RGB image as an 8-bit RGB PNG file (with libpng).

#include <optional>
#include <string>

#include "platform/pc/render.h"

namespace curvarium {

// The PNG file's bytes, made in memory; nothing when the picture is empty or cannot be encoded.
std::optional<std::string> EncodePng(const RgbImage& image);

// Writes a file at path as named, over what is there (the shots a script names for itself).
// False when the file cannot be written; reason, when given, then receives the system's reason
// ("Permission denied", "No such file or directory", ...).
bool WritePng(const std::string& path, const RgbImage& image, std::string* reason = nullptr);

}  // namespace curvarium
