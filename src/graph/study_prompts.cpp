#include "graph/study_prompts.h"

#include "app/program.h"

namespace curvarium {

// Placeholders until the study prompts land.
void AskContinueOrMenu(Program& /*program*/) {}
void CheckEscape(Program& /*program*/) {}
void ReadStudyNumber(Program& /*program*/, int /*column*/) {}
void ListActiveSlots(Program& /*program*/) {}

}  // namespace curvarium
