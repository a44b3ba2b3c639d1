#pragma once
// The line-input editor's shared values, filled by the caller before EditLine.

#include <cstdint>
#include <string>

namespace curvarium {

struct Program;

struct LineEditor {
    float row = 1;
    float firstColumn = 1;
    float lastColumn = 1;
    float column = 1;
    std::string buffer;     // code page 437
    float cursorStyle = 0;  // 0 graphics cursor, 1 text cursor
    float pairForeground = 0;
    float pairBackground = 3;
};

}  // namespace curvarium

namespace curvarium {

// Edits program.editor's line until RETURN (buffer upper-cased, studyOutcome 0) or ESC
// (studyOutcome 1).
void EditLine(Program& program);
// Shows the cursor if hidden, hides it if shown, in the editor's cursor style.
void ToggleCursor(Program& program);

}  // namespace curvarium
