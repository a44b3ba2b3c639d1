// Build-time tool: turns console fonts (PSF 1 or 2, gzip-compressed) into the glyph tables the
// program compiles in, in code page 437 order, for the 16-, 14- and 8-line character cells.
//
//   curvarium_fontgen OUT.cpp  16 unicode:FONT ...  14 cp865:FONT cp850:FONT ...  8 ...
//
// A number starts the list of fonts for that cell height; each font is tried in order for every
// code page 437 character and the first one that has the character gives its glyph. A font is
// read through its own Unicode table ("unicode:") or through the table of the code page its
// glyphs are laid out in ("cp437:", "cp850:", "cp865:"), for fonts that carry none. A character
// no font has is derived from the 16-line glyph. The tool fails when the 16-line cell has no
// glyph for a printable character, so a broken font never turns into a silently blank screen.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/font/glyph_shrink.h"

namespace {

using curvarium::UnicodeFromCp437;

struct Font {
    std::string path;
    int height = 0;
    std::vector<std::vector<std::uint8_t>> glyphs;  // one byte per row (8 dots wide)
    std::map<char32_t, std::size_t> glyphOf;        // code point -> glyph index
};

std::optional<std::vector<std::uint8_t>> ReadGzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> data;
    std::array<std::uint8_t, 65536> chunk{};
    for (;;) {
        int n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) {
            gzclose(file);
            return std::nullopt;
        }
        if (n == 0) break;
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
    gzclose(file);
    return data;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
           static_cast<std::uint32_t>(d[at + 2]) << 16 |
           static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence of a PSF 2 Unicode table; 0xFFFFFFFF when malformed.
char32_t DecodeUtf8(const std::vector<std::uint8_t>& d, std::size_t& at, std::size_t end) {
    std::uint8_t b = d[at++];
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    for (int i = 0; i < extra; ++i) {
        if (at >= end || (d[at] & 0xC0) != 0x80) return 0xFFFFFFFF;
        cp = (cp << 6) | (d[at++] & 0x3F);
    }
    return cp;
}

bool ParsePsf(const std::vector<std::uint8_t>& d, Font& font, std::string& error) {
    std::size_t count = 0, bytesPerGlyph = 0, start = 0;
    bool hasTable = false, psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        count = (d[2] & 1) ? 512 : 256;
        hasTable = (d[2] & 6) != 0;
        bytesPerGlyph = d[3];
        font.height = d[3];
        start = 4;
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {
        psf2 = true;
        start = Le32(d, 8);
        hasTable = (Le32(d, 12) & 1) != 0;
        count = Le32(d, 16);
        bytesPerGlyph = Le32(d, 20);
        font.height = static_cast<int>(Le32(d, 24));
        if (Le32(d, 28) != 8) {
            error = "glyphs are not 8 dots wide";
            return false;
        }
    } else {
        error = "not a PSF font";
        return false;
    }
    if (bytesPerGlyph != static_cast<std::size_t>(font.height) ||
        start + count * bytesPerGlyph > d.size()) {
        error = "truncated or unexpected glyph layout";
        return false;
    }
    for (std::size_t g = 0; g < count; ++g) {
        auto first = d.begin() + static_cast<std::ptrdiff_t>(start + g * bytesPerGlyph);
        font.glyphs.emplace_back(first, first + static_cast<std::ptrdiff_t>(bytesPerGlyph));
    }
    if (!hasTable) return true;

    // The table lists, glyph by glyph, the code points it shows, then (after a sequence mark)
    // combining sequences, which are of no use here, then an end mark.
    std::size_t at = start + count * bytesPerGlyph;
    for (std::size_t g = 0; g < count && at < d.size(); ++g) {
        bool inSequence = false;
        for (;;) {
            if (at >= d.size()) break;
            char32_t cp;
            if (psf2) {
                std::uint8_t b = d[at];
                if (b == 0xFF) {
                    ++at;
                    break;
                }
                if (b == 0xFE) {
                    ++at;
                    inSequence = true;
                    continue;
                }
                cp = DecodeUtf8(d, at, d.size());
            } else {
                if (at + 1 >= d.size()) break;
                cp = static_cast<char32_t>(d[at] | d[at + 1] << 8);
                at += 2;
                if (cp == 0xFFFF) break;
                if (cp == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
            }
            if (!inSequence) font.glyphOf.emplace(cp, g);
        }
    }
    return true;
}

// The code points of a code page whose glyphs a font without its own table is laid out in:
// the differences from code page 437.
std::optional<std::array<char32_t, 256>> CodePageTable(const std::string& name) {
    std::array<char32_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = UnicodeFromCp437(static_cast<std::uint8_t>(c));
    if (name == "cp437") return table;
    if (name == "cp865") {  // Nordic
        table[0x9B] = 0x00F8;
        table[0x9D] = 0x00D8;
        table[0xAF] = 0x00A4;
        return table;
    }
    if (name == "cp850") {  // Western European
        const std::array<std::pair<int, char32_t>, 51> changes{{
            {0x9B, 0x00F8}, {0x9D, 0x00D8}, {0x9E, 0x00D7}, {0xA9, 0x00AE}, {0xB5, 0x00C1},
            {0xB6, 0x00C2}, {0xB7, 0x00C0}, {0xB8, 0x00A9}, {0xBD, 0x00A2}, {0xBE, 0x00A5},
            {0xC6, 0x00E3}, {0xC7, 0x00C3}, {0xCF, 0x00A4}, {0xD0, 0x00F0}, {0xD1, 0x00D0},
            {0xD2, 0x00CA}, {0xD3, 0x00CB}, {0xD4, 0x00C8}, {0xD5, 0x0131}, {0xD6, 0x00CD},
            {0xD7, 0x00CE}, {0xD8, 0x00CF}, {0xDD, 0x00A6}, {0xDE, 0x00CC}, {0xE0, 0x00D3},
            {0xE1, 0x00DF}, {0xE2, 0x00D4}, {0xE3, 0x00D2}, {0xE4, 0x00F5}, {0xE5, 0x00D5},
            {0xE6, 0x00B5}, {0xE7, 0x00FE}, {0xE8, 0x00DE}, {0xE9, 0x00DA}, {0xEA, 0x00DB},
            {0xEB, 0x00D9}, {0xEC, 0x00FD}, {0xED, 0x00DD}, {0xEE, 0x00AF}, {0xEF, 0x00B4},
            {0xF0, 0x00AD}, {0xF2, 0x2017}, {0xF3, 0x00BE}, {0xF4, 0x00B6}, {0xF5, 0x00A7},
            {0xF7, 0x00B8}, {0xF9, 0x00A8}, {0xFB, 0x00B9}, {0xFC, 0x00B3}, {0xFD, 0x00B2},
            {0xFE, 0x25A0},
        }};
        for (auto [code, cp] : changes) table[static_cast<std::size_t>(code)] = cp;
        return table;
    }
    return std::nullopt;
}

bool LoadFont(const std::string& argument, Font& font, std::string& error) {
    std::size_t colon = argument.find(':');
    if (colon == std::string::npos) {
        error = argument + ": expected ENCODING:FILE";
        return false;
    }
    std::string encoding = argument.substr(0, colon);
    font.path = argument.substr(colon + 1);
    auto data = ReadGzip(font.path);
    if (!data) {
        error = font.path + ": cannot be read";
        return false;
    }
    if (!ParsePsf(*data, font, error)) {
        error = font.path + ": " + error;
        return false;
    }
    if (encoding == "unicode") {
        if (font.glyphOf.empty()) {
            error = font.path + ": the font has no Unicode table";
            return false;
        }
        return true;
    }
    auto table = CodePageTable(encoding);
    if (!table) {
        error = argument + ": unknown encoding " + encoding;
        return false;
    }
    font.glyphOf.clear();
    for (std::size_t g = 0; g < 256 && g < font.glyphs.size(); ++g)
        font.glyphOf.emplace((*table)[g], g);
    return true;
}

using Glyph = std::vector<std::uint8_t>;

struct Cell {
    int height = 0;
    std::vector<Font> fonts;
    std::array<Glyph, 256> glyphs;
};

void WriteTable(std::ostream& out, const Cell& cell) {
    out << "const std::uint8_t kGlyphs" << cell.height << "[256][" << cell.height << "] = {\n";
    for (int c = 0; c < 256; ++c) {
        out << "    {";
        for (std::size_t y = 0; y < cell.glyphs[static_cast<std::size_t>(c)].size(); ++y) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", cell.glyphs[static_cast<std::size_t>(c)][y]);
            out << (y ? ", " : "") << hex;
        }
        out << "},\n";
    }
    out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: curvarium_fontgen OUT.cpp HEIGHT ENCODING:FONT... [HEIGHT ...]\n";
        return 2;
    }
    std::vector<Cell> cells;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "16" || arg == "14" || arg == "8") {
            cells.emplace_back().height = std::stoi(arg);
            continue;
        }
        if (cells.empty()) {
            std::cerr << "curvarium_fontgen: a cell height must come before " << arg << "\n";
            return 2;
        }
        Font font;
        std::string error;
        if (!LoadFont(arg, font, error)) {
            std::cerr << "curvarium_fontgen: " << error << "\n";
            return 1;
        }
        if (font.height != cells.back().height) {
            std::cerr << "curvarium_fontgen: " << font.path << " has " << font.height
                      << "-line glyphs, not " << cells.back().height << "\n";
            return 1;
        }
        cells.back().fonts.push_back(std::move(font));
    }
    auto hasHeight = [&](int h) {
        return std::count_if(cells.begin(), cells.end(),
                             [h](const Cell& c) { return c.height == h; }) == 1;
    };
    if (cells.size() != 3 || !hasHeight(16) || !hasHeight(14) || !hasHeight(8)) {
        std::cerr << "curvarium_fontgen: give fonts for the 16-, 14- and 8-line cells, once each\n";
        return 2;
    }
    // The 16-line cell first: the others derive missing glyphs from it.
    std::stable_partition(cells.begin(), cells.end(), [](const Cell& c) { return c.height == 16; });
    const Cell* base = &cells.front();

    for (Cell& cell : cells) {
        int derived = 0;
        std::map<std::string, int> taken;
        for (int c = 0; c < 256; ++c) {
            char32_t cp = UnicodeFromCp437(static_cast<std::uint8_t>(c));
            Glyph& glyph = cell.glyphs[static_cast<std::size_t>(c)];
            for (const Font& font : cell.fonts) {
                auto found = font.glyphOf.find(cp);
                if (found == font.glyphOf.end()) continue;
                glyph = font.glyphs[found->second];
                ++taken[font.path];
                break;
            }
            if (!glyph.empty()) continue;
            if (cp == 0 || cp == 0x20 || cp == 0xA0) {  // the blanks
                glyph.assign(static_cast<std::size_t>(cell.height), 0);
                continue;
            }
            if (cell.height == 16) {
                std::cerr << "curvarium_fontgen: no 16-line glyph for code " << c << "\n";
                return 1;
            }
            glyph = curvarium::ShrinkGlyph(base->glyphs[static_cast<std::size_t>(c)], cell.height);
            ++derived;
        }
        std::cout << "curvarium_fontgen: " << cell.height << "-line cell:";
        for (auto& [path, n] : taken) std::cout << " " << n << " from " << path << ";";
        std::cout << " " << derived << " derived from the 16-line glyphs\n";
    }

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Generated by curvarium_fontgen from the console fonts; do not edit.\n"
        << "#include \"platform/pc/font/font_tables.h\"\n\nnamespace curvarium::font {\n\n";
    for (const Cell& cell : cells) WriteTable(out, cell);
    out << "}  // namespace curvarium::font\n";
    out.close();
    if (!out) {
        std::cerr << "curvarium_fontgen: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
