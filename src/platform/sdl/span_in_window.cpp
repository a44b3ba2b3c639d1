/*
 * Shifts a span by the box's corner; x1 and y1 are exclusive ends.
 */
#include "platform/sdl/span_in_window.h"

namespace curvarium {

WindowRect SpanInWindow(const WindowRect& box, const PixelSpan& span) {
    return {box.x + span.x0, box.y + span.y0, span.x1 - span.x0, span.y1 - span.y0};
}

}  // namespace curvarium
