/*
 * Prints a text at a fixed cell, then just enough blanks to hide the rest of the previous one,
 * remembering the covered width between calls.
 */
#include "study/status_value.h"

#include <algorithm>

#include "core/program.h"

namespace curvarium {

namespace {

constexpr std::string_view kBlanks =
    "                                                                                ";  // 80

}  // namespace

void StatusValue::Write(Program& program, std::string_view cp437, int blanksAfter) {
    Pc& pc = program.pc;
    const int columns = pc.text().columns();
    if (column_ < 1 || column_ > columns) return;
    const std::size_t length = cp437.size() + static_cast<std::size_t>(std::max(blanksAfter, 0));
    // After 8 covered cells, a 5-character text with blanksAfter 1 gets max(6, 8) - 5 = 3 blanks;
    // only 6 cells are then remembered, since the last 2 are already blank.
    const std::size_t blanks = std::max(length, covered_) - cp437.size();
    covered_ = length;
    // Cut at the row's end: the last row never scrolls.
    const auto room = static_cast<std::size_t>(columns - column_ + 1);
    pc.Locate(program.profile.textRows - rowsAbove_, column_);
    pc.Print(cp437.substr(0, std::min(room, cp437.size())));
    if (room > cp437.size()) pc.Print(kBlanks.substr(0, std::min(room - cp437.size(), blanks)));
}

}  // namespace curvarium
