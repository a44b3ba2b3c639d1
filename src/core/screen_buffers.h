#pragma once
// The screen-save buffers: the graph in up to four strips and one rectangle saved by a study.

#include <array>
#include <optional>

#include "platform/pc/image_buffer.h"

namespace curvarium {

// An empty buffer with room for one screen column of 480 pixels.
inline ImageBuffer ScreenColumnBuffer() {
    ImageBuffer buffer;
    buffer.capacityWords = ImageBuffer::WordsNeeded(1, 480, 4);
    return buffer;
}

struct ScreenBuffers {
    std::array<std::optional<ImageBuffer>, 4> graphStrips;  // GraphStrips 1..4
    std::optional<ImageBuffer> studyStrip;                  // StudyStrip
    // The one-pixel screen column under a study's cursor or mark, kept here when the study strip
    // could not be had: at most 480 pixels, a few hundred bytes, so that without the strip the
    // cursors are still taken off again instead of piling up on the graph.
    ImageBuffer cursorColumn = ScreenColumnBuffer();
};

}  // namespace curvarium
