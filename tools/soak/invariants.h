#pragma once
// What must hold every time the program waits for a key, whatever was typed before: the screen
// never scrolled, no number reads "nan" or "inf", the axes are in their ranges, the field texts
// and the axis values changed only through the keys of the menu screen (a box, a study, a help
// page, the calculator, printing or the shell never alter them), the menu shows exactly those
// texts, the plotted values changed only while a plot was made, the clock never went back, and
// the wait was described with the keys it acts on.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/program.h"
#include "soak/screen_context.h"

namespace curvarium::soak {

class Invariants {
  public:
    // Checks the state at a wait; throws SoakFinding on the first broken invariant. keyBefore is
    // the key pressed at the previous wait, if one was.
    void AtWait(const Program& program, std::optional<Key> keyBefore);

  private:
    bool started_ = false;
    bool menuSeen_ = false;
    ScreenContext previous_ = ScreenContext::OtherText;
    std::array<std::string, kFieldCount + 1> fields_{};
    std::array<float, 6> axes_{};
    decltype(ColumnTables::values) values_{};
    float graphState_ = 0;
    std::uint64_t clockMs_ = 0;
};

// Checks that each field of the menu screen shows its text, blanks after it up to the frame, and
// that the frame is whole. Empty when it does; else what is wrong.
std::string MenuShowsFieldTexts(const Program& program);

}  // namespace curvarium::soak
