#pragma once

namespace curvarium {

struct Program;

void ShowTitleScreen(Program& program);
void ShowCreditsScreen(Program& program);
// F10: the command interpreter on the text screen; the menu comes back as it was.
void OpenShell(Program& program);
// F9: asks, then ends the program; returns only when the user answers no.
void LeaveProgram(Program& program);

}  // namespace curvarium
