#pragma once
// One key press as the PC's keyboard delivers it: a character (code page 437), or an extended key
// (function and cursor keys) told by its scan code alone.

#include <cstdint>

namespace curvarium {

// Scan codes of the extended keys the program reads.
namespace scan {
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                              kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                              kDown = 80, kPgDn = 81, kInsert = 82, kDelete = 83;
}  // namespace scan

// Character codes of the control keys the program reads.
namespace ch {
inline constexpr std::uint8_t kCtrlA = 1, kCtrlC = 3, kCtrlD = 4, kBackspace = 8, kTab = 9,
                              kCtrlL = 12, kReturn = 13, kCtrlS = 19, kEsc = 27;
}  // namespace ch

struct Key {
    bool extended = false;
    std::uint8_t code = 0;  // character code, or scan code when extended

    static constexpr Key Char(std::uint8_t c) { return Key{false, c}; }
    static constexpr Key Scan(std::uint8_t s) { return Key{true, s}; }

    constexpr bool IsChar(std::uint8_t c) const { return !extended && code == c; }
    constexpr bool IsScan(std::uint8_t s) const { return extended && code == s; }
    // The character taken in upper case (only a-z change); 0 for an extended key.
    constexpr std::uint8_t Upper() const {
        if (extended) return 0;
        return (code >= 'a' && code <= 'z') ? static_cast<std::uint8_t>(code - 32) : code;
    }

    constexpr bool operator==(const Key&) const = default;
};

}  // namespace curvarium
