#include "ui/line_editor.h"

#include "app/program.h"

namespace curvarium {

// Placeholders until the line editor lands.
void EditLine(Program& program) {
    program.study.studyOutcome = 1;
}
void ToggleCursor(Program& /*program*/) {}

}  // namespace curvarium
