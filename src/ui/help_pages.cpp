#include "ui/help_pages.h"

#include "app/program.h"

namespace curvarium {

// Placeholder until the help pages land.
void ShowHelp(Program& /*program*/, int /*page*/) {}

}  // namespace curvarium
