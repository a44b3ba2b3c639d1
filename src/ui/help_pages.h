#pragma once

namespace curvarium {

struct Program;

// The nine help pages, opened at page (1..9); restores the text screen on leaving.
void ShowHelp(Program& program, int page);

}  // namespace curvarium
