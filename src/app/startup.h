#pragma once
// Start-up: title screens, the command-line letter, the display profile and the hand-over to the
// main key loop.

#include <string_view>

namespace curvarium {

struct Program;

// Runs the program from start-up; returns only through RunEnded.
[[noreturn]] void RunProgram(Program& program);

// Reads the command-line letter and sets the first profile that the adapter can show, falling
// back VGA, EGA, CGA1, CGA2 through the failure trap, which shows the no-adapter screen when
// none can be set.
void ChooseDisplayProfile(Program& program);

// Shows the no-adapter screen and ends the program.
[[noreturn]] void ShowNoAdapterScreen(Program& program);

// Ends the program with the given exit code.
[[noreturn]] void EndProgram(Program& program, int exitCode = 0);

}  // namespace curvarium
