#pragma once
// The text cells of the PC's screen: 80x25 in text mode, and the text layer of the graph screens
// (80 or 40 columns, 25 or 30 rows). Every cell keeps the code page 437 character written to it,
// so the program can read a cell back on any screen.

#include <array>
#include <cstdint>

namespace curvarium {

struct TextCell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;  // 0-15
    std::uint8_t bg = 0;  // 0-15
    bool blink = false;

    bool operator==(const TextCell&) const = default;
};

class TextScreen {
  public:
    static constexpr int kMaxRows = 30;
    static constexpr int kMaxColumns = 80;

    // Empties every cell in the given background and resizes the visible area.
    void Reset(int rows, int columns, std::uint8_t bg);
    void Clear(std::uint8_t bg);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool Contains(int row, int column) const {
        return row >= 1 && row <= rows_ && column >= 1 && column <= columns_;
    }

    // Cells are (row, column) from 1; cells outside the visible area read as blanks and ignore
    // writes.
    // Inline: every character printed reads and writes a cell.
    TextCell Cell(int row, int column) const {
        if (!Contains(row, column)) return TextCell{};
        return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    void SetCell(int row, int column, const TextCell& cell) {
        if (!Contains(row, column)) return;
        cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = cell;
    }

    // Moves every row up by one and blanks the last row.
    void ScrollUp(std::uint8_t bg);

    bool operator==(const TextScreen&) const = default;

  private:
    int rows_ = 25;
    int columns_ = 80;
    std::array<std::array<TextCell, kMaxColumns>, kMaxRows> cells_{};
};

}  // namespace curvarium
