#pragma once
// The line-input editor's shared values, filled by the caller before each edit.

#include <optional>
#include <string>

#include "platform/pc/image_buffer.h"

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
    // How a caller on a graph screen brings its picture back when the help (F1) could not keep a
    // copy of it; the editor itself knows nothing of what the picture shows.
    void (*restorePicture)(Program&) = nullptr;
    // The graphics cursor: whether it is meant to be shown (every toggle flips it), and the image
    // of its cell while the inverted cell is on the screen. The image is held from showing to
    // hiding, so that hiding never needs memory that might not be there.
    bool graphicsCursorOn = false;
    std::optional<ImageBuffer> graphicsCursorImage;
};

}  // namespace curvarium
