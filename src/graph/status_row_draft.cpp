/*
 * Each cell holds a character and a set flag: Put fills both, Drop clears only flags, and Write
 * turns every stretch of set cells into one print call.
 */
#include "graph/status_row_draft.h"

#include <algorithm>

#include "graph/readout.h"

namespace curvarium {

void StatusRowDraft::Put(int column, std::string_view cp437) {
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const int cell = column - 1 + static_cast<int>(i);
        if (cell < 0) continue;
        if (cell >= kCells) break;
        cells_[static_cast<std::size_t>(cell)] = cp437[i];
        set_[static_cast<std::size_t>(cell)] = true;
    }
}

void StatusRowDraft::Drop(int first, int last) {
    for (int c = std::max(first, 1); c <= std::min(last, kCells); ++c)
        set_[static_cast<std::size_t>(c - 1)] = false;
}

void StatusRowDraft::Write(Program& program) {
    std::size_t i = 0;
    while (i < kCells) {
        if (!set_[i]) {
            ++i;
            continue;
        }
        // The flags are cleared while the run's end is sought, but the characters stay for the
        // view. Set cells 4 to 6 give end = 7 and print at column 5.
        std::size_t end = i;
        while (end < kCells && set_[end]) set_[end++] = false;
        PrintOnStatusRow(program, static_cast<int>(i) + 1,
                         std::string_view(cells_.data() + i, end - i));
        i = end;
    }
}

}  // namespace curvarium
