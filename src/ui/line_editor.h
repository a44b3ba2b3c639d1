#pragma once
// The line-input editor: edits the line described by program.editor.

#include "core/line_editor_state.h"

namespace curvarium {

// Edits program.editor's line until RETURN (buffer upper-cased, studyOutcome 0) or ESC
// (studyOutcome 1).
void EditLine(Program& program);
// Shows the cursor if hidden, hides it if shown, in the editor's cursor style.
void ToggleCursor(Program& program);

}  // namespace curvarium
