#pragma once
// The texts of the nine help pages: each line with its cell and colour.

#include <span>

namespace curvarium {

struct HelpLine {
    int row;
    int column;
    int foreground;
    int background;
    const char* text;  // UTF-8
};

inline constexpr int kHelpPageCount = 9;

// The lines of page 1..9, in the order they are written (later lines may cover earlier ones).
// The study pages (6 to 8) write their title first, then the lines they share, then the rest.
std::span<const HelpLine> HelpPageLines(int page);
std::span<const HelpLine> HelpPageSharedLines(int page);

}  // namespace curvarium
