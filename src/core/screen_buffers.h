#pragma once
// The screen-save buffers: the graph in up to four strips and one rectangle saved by a study.

#include <array>
#include <optional>

#include "platform/image_buffer.h"

namespace curvarium {

struct ScreenBuffers {
    std::array<std::optional<ImageBuffer>, 4> graphStrips;  // GraphStrips 1..4
    std::optional<ImageBuffer> studyStrip;                  // StudyStrip
};

}  // namespace curvarium
