#pragma once
// The status row's text of one column of a walk, gathered before it is written. A walk that
// writes blanks and then a number over them, column after column, draws each of those cells
// twice; gathered, every cell is written once, with what the last writing of the column put
// there, so that the screen ends up as it would have. The text stays in the draft's own cells:
// nothing is allocated.

#include <array>
#include <string_view>

namespace curvarium {

struct Program;

class StatusRowDraft {
  public:
    // Sets code page 437 text from a column (1-based), over what the draft held there; cells
    // beyond the widest text row are left out.
    void Put(int column, std::string_view cp437);
    // Leaves cells first..last unwritten again (a later writing of the column will put them).
    void Drop(int first, int last);
    // Writes the cells that were set on the status row, each run of them in one go, and empties
    // the draft.
    void Write(Program& program);

  private:
    static constexpr int kCells = 80;
    std::array<char, kCells> cells_{};
    std::array<bool, kCells> set_{};
};

}  // namespace curvarium
