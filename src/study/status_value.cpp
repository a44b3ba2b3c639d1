/*
 * Pads each text with blanks to the length of the one before, cuts it at the row's end and prints
 * it.
 */
#include "study/status_value.h"

#include <algorithm>
#include <string>

#include "core/program.h"

namespace curvarium {

void StatusValue::Write(Program& program, std::string_view cp437) {
    Pc& pc = program.pc;
    const int columns = pc.text().columns();
    if (column_ < 1 || column_ > columns) return;
    std::string text(cp437);
    if (text.size() < covered_) text.append(covered_ - text.size(), ' ');
    // Takes the length without padding, so blanks are not carried into later writes.
    covered_ = cp437.size();
    // Cut at the row's end: the last row never scrolls.
    text.resize(std::min(text.size(), static_cast<std::size_t>(columns - column_ + 1)));
    pc.Locate(program.profile.textRows - rowsAbove_, column_);
    pc.Print(text);
}

}  // namespace curvarium
