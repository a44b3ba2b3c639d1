#pragma once
// The texts of the nine help pages: each line with its cell and colour.

#include <cstddef>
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

// The help page that lists the studies of one function.
inline constexpr int kOneFunctionHelpPage = 6;
inline constexpr int kStudyHelpColour = 3;  // cyan on black

struct HelpCell {
    int row;
    int column;
};

// Where that page writes the line of the index-th of count studies ("1  imagen"): the first
// eight in the left column from row 16, the rest in the right column down to row 23.
HelpCell StudyHelpCell(std::size_t index, std::size_t count);

// The lines of page 1..9, in the order they are written (later lines may cover earlier ones).
// The study pages (6 to 8) write their title first, then the lines they share, then the rest.
std::span<const HelpLine> HelpPageLines(int page);
std::span<const HelpLine> HelpPageSharedLines(int page);

}  // namespace curvarium
