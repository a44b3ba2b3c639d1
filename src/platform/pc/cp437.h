#pragma once
// Conversion between UTF-8 (how the program's texts are written in the source) and code page 437
// (what the PC's screen, keyboard and printer speak).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace curvarium {

// The Unicode code point shown by a code page 437 byte (0x00-0x1F as their graphic glyphs).
char32_t UnicodeFromCp437(std::uint8_t code);

// The code page 437 byte for a code point, or '?' when the code page has no such character.
// Control characters 0x00-0x1F map to themselves.
std::uint8_t Cp437FromUnicode(char32_t cp);

// UTF-8 text to code page 437 bytes ("Raíces" -> "Ra\xA1" "ces"). Malformed UTF-8 bytes map to '?'.
std::string Cp437(std::string_view utf8);

// Code page 437 bytes to UTF-8, bytes below 0x20 shown as their graphic glyphs.
std::string Utf8FromCp437(std::string_view cp437);

// The characters of UTF-8 text: its bytes that do not continue a character (what a line of the
// screen or of a printed page takes of it).
std::size_t Utf8Length(std::string_view utf8);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace curvarium
