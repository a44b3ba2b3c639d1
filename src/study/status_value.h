#pragma once
// A number that a study writes again and again at one place of a bottom row (a running sum, the
// x of the column it stands on). Each writing covers every cell that the one before it covered,
// so a shorter number never leaves the tail of a longer one on the screen.

#include <cstddef>
#include <string_view>

namespace curvarium {

struct Program;

class StatusValue {
  public:
    // rowsAbove: 0 for the status row, 1 for the row above it.
    explicit StatusValue(int column, int rowsAbove = 0) : column_(column), rowsAbove_(rowsAbove) {}

    // Writes code page 437 text at the place and blanksAfter blanks after it, followed by blanks
    // over whatever is left of what was written there before.
    void Write(Program& program, std::string_view cp437, int blanksAfter = 0);

  private:
    int column_;
    int rowsAbove_;
    std::size_t covered_ = 0;  // cells from column_ that the last text took
};

}  // namespace curvarium
