#include "app/title_screens.h"

#include "app/program.h"

namespace curvarium {

// Placeholders until the title screens, shell and leaving land.
void ShowTitleScreen(Program& /*program*/) {}
void ShowCreditsScreen(Program& /*program*/) {}
void OpenShell(Program& /*program*/) {}
void LeaveProgram(Program& /*program*/) {}

}  // namespace curvarium
