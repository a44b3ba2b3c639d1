#pragma once
// The settings both front ends (the window and the browser page) read from their environment
// before the PC is built: the best display adapter and how long one trace across the screen takes.

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/pc.h"

namespace curvarium {

inline constexpr double kDefaultTraceMs = 500;
inline constexpr long kMaxTraceMs = 600000;

// An unset variable reads as an empty setting, which means the default.
inline std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// VGA, EGA, CGA or NONE in any case; nothing when the text names no adapter.
inline std::optional<Adapter> AdapterSetting(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text.empty()) return Adapter::Vga;
    return AdapterNamed(text);
}

// A whole number of milliseconds from 0 (no pacing) to kMaxTraceMs; nothing for any other text.
inline std::optional<double> TraceSetting(const std::string& text) {
    if (text.empty()) return kDefaultTraceMs;
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxTraceMs)
        return std::nullopt;
    return static_cast<double>(value);
}

}  // namespace curvarium
