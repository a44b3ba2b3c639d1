#pragma once
// The column tables of the plotted functions and the state of the plot in progress.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace curvarium {

inline constexpr int kFirstSlot = 7;
inline constexpr int kLastSlot = 11;
inline constexpr int kFirstColumn = 20;
inline constexpr int kLastColumn = 620;

// 5 x 601 cells: slot 7..11 by virtual column 20..620.
template <typename T>
struct SlotColumnTable {
    std::array<std::array<T, kLastColumn - kFirstColumn + 1>, kLastSlot - kFirstSlot + 1> cells{};
    T& at(int slot, int column) {
        return cells[static_cast<std::size_t>(slot - kFirstSlot)]
                    [static_cast<std::size_t>(column - kFirstColumn)];
    }
    const T& at(int slot, int column) const {
        return cells[static_cast<std::size_t>(slot - kFirstSlot)]
                    [static_cast<std::size_t>(column - kFirstColumn)];
    }
    // The whole row of one slot, column 20 first. Checked in every build: a view made of a
    // wrong slot would read a neighbour's row, or memory past the table, for a whole study.
    std::span<const T> Slot(int slot) const {
        if (slot < kFirstSlot || slot > kLastSlot)
            throw std::out_of_range("column table slot " + std::to_string(slot));
        return cells[static_cast<std::size_t>(slot - kFirstSlot)];
    }
};

struct ColumnTables {
    SlotColumnTable<float> values;  // ColumnValues
    SlotColumnTable<char> flags;    // ColumnFlags: ' ', 'N', or a study mark
    void Empty() {
        for (auto& row : values.cells) row.fill(0.0f);
        for (auto& row : flags.cells) row.fill(' ');
    }
    ColumnTables() { Empty(); }
};

struct PlotState {
    float graphState = 0;  // 0 no graph, 1 started and not finished, 2 complete
    float plottedCount = 0;
    std::int16_t currentSlot = 6;
    float plotColumn = 20;
    std::int16_t runLength = 0;
    float previousX = 0;
    float previousY = 0;
    std::string currentText;
    float currentTextLength = 0;
    std::int16_t graphOnScreen = 0;
    float value = 0;  // the last value the evaluator gave; a failed evaluation leaves it as it was
    // What the readout last wrote on the status row, one code page 437 byte per column ('\0' =
    // unknown); empty when the row has to be written whole.
    std::string readoutRow;
};

}  // namespace curvarium
