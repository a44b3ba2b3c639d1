#pragma once
// Where a changed span of the scaled picture lies in the window, for the pixels copied there and
// the rectangle then sent to the screen.

#include "platform/picture/picture_scaler.h"
#include "platform/picture/window_layout.h"

namespace curvarium {

// span is in the picture's own pixels; box is where the picture stands in the window.
WindowRect SpanInWindow(const WindowRect& box, const PixelSpan& span);

}  // namespace curvarium
