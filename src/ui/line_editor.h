#pragma once
// The line-input editor: edits the line described by program.editor.

#include <cstdint>

#include "core/line_editor_state.h"

namespace curvarium {

// How the user ended an edit.
enum class EditEnd : std::uint8_t {
    kReturn,  // the buffer holds the upper-cased line
    kEscape,  // the buffer holds the line as it stood
};

// Edits program.editor's line until RETURN or ESC, and says which one ended it.
EditEnd EditLine(Program& program);
// Shows the cursor if hidden, hides it if shown, in the editor's cursor style.
void ToggleCursor(Program& program);

}  // namespace curvarium
