#pragma once
// A host's short notice over the bottom of the picture it shows ("Informe enviado a aula"): a
// dark band with the text in the PC's own letters, drawn on the shown picture only, never on the
// PC's screen (a screen copy or a report does not carry it).

#include <cstdint>
#include <string>
#include <vector>

namespace curvarium {

// How long a notice stays.
inline constexpr std::uint64_t kNoticeMs = 3000;

struct NoticeBand {
    int top = 0, bottom = 0;  // rows [top, bottom) of the picture
    int scale = 1;            // each glyph dot as scale x scale pixels
};

// Where a notice stands on a picture of this height: the 8x16 letters at a whole scale that
// keeps them about as large as on a 640x480 screen.
NoticeBand NoticeBandFor(int height);

// F12's copy of the screen: "Pantalla guardada en /home/ana/curvarium-004.png".
std::string ScreenCopyNotice(const std::string& fullPath);

// Draws the notice (UTF-8) over the bottom of pixels (width x height, 0xRRGGBB, row by row). A
// text too long for the width loses its beginning, marked by "...", so that a file's name stays.
void DrawNotice(std::vector<std::uint32_t>& pixels, int width, int height, const std::string& utf8);

}  // namespace curvarium
