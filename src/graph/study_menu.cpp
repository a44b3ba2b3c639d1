#include "graph/study_menu.h"

#include "app/program.h"

namespace curvarium {

// Placeholder until the study menu lands.
void StudyMenu(Program& /*program*/) {}

}  // namespace curvarium
