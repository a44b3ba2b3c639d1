#pragma once
// The geometry and timing of the window, as plain arithmetic so that tests can check it without
// a display: where the 4:3 picture goes in the window and the blink phase of a VGA card.

#include <cstdint>

namespace curvarium {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

// The largest 4:3 rectangle centred in an output of the given size (bars left and right, or top
// and bottom, where the window has another shape).
WindowRect LetterboxRect(int outputWidth, int outputHeight);

// Blinking characters toggle every 16 frames of the card's 70 Hz refresh (about 0.23 s shown,
// 0.23 s hidden), counted from the start of the run.
bool BlinkVisibleAt(std::uint64_t ms);
// Milliseconds from ms to the next toggle, at least 1.
std::uint64_t MsUntilBlinkToggle(std::uint64_t ms);

}  // namespace curvarium
