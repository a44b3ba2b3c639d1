/*
 * Keeps character cells in a fixed-size grid of which rows_ and columns_ mark the visible part;
 * resizing also clears, and scrolling moves whole rows up within the visible ones.
 */
#include "platform/pc/text_screen.h"

namespace curvarium {

void TextScreen::Reset(int rows, int columns, std::uint8_t bg) {
    rows_ = rows < 1 ? 1 : rows > kMaxRows ? kMaxRows : rows;
    columns_ = columns < 1 ? 1 : columns > kMaxColumns ? kMaxColumns : columns;
    Clear(bg);
}

void TextScreen::Clear(std::uint8_t bg) {
    // Blanks hidden cells too, since operator== compares the whole grid.
    for (auto& row : cells_)
        for (auto& cell : row) cell = TextCell{' ', 7, bg, false};
}

void TextScreen::ScrollUp(std::uint8_t bg) {
    for (int r = 1; r < rows_; ++r)
        cells_[static_cast<std::size_t>(r - 1)] = cells_[static_cast<std::size_t>(r)];
    for (auto& cell : cells_[static_cast<std::size_t>(rows_ - 1)])
        cell = TextCell{' ', 7, bg, false};
}

}  // namespace curvarium
