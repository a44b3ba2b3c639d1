#pragma once
// A terminal emulator whose screen is the PC's text screen: the bytes a program writes become
// code page 437 cells in the 16 text colours, and the PC's keys become the bytes a terminal
// sends.

#include <memory>
#include <string>
#include <string_view>

#include "platform/pc/key.h"

namespace curvarium {

class Pc;

class TerminalView {
  public:
    TerminalView(int rows, int columns);
    ~TerminalView();
    TerminalView(const TerminalView&) = delete;
    TerminalView& operator=(const TerminalView&) = delete;

    // Starts from what the PC shows (characters and cursor), so the program's own lines stay
    // above the shell's.
    void LoadScreen(const Pc& pc);
    void Feed(std::string_view bytes);
    // Answers the terminal owes the program (to its queries, and the bytes of keys).
    std::string TakeOutput();
    // The bytes the terminal sends for a key of the PC.
    std::string KeyBytes(Key key);
    // Copies every cell to the PC's text screen, marks the cursor cell and rings the bells the
    // program rang.
    void Show(Pc& pc);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace curvarium
