/*
 * Picks the first window size and the redraw interval from the display's figures.
 */
#include "platform/sdl/window_size.h"

#include <algorithm>

namespace curvarium {

WindowSize DefaultWindowSize(int usableWidth, int usableHeight) {
    constexpr int kMargin = 64;
    for (int w : {1280, 1120, 960, 800, 640}) {
        int h = w * 3 / 4;
        // A usable 1366 x 768 leaves 1302 x 704: 960 x 720 is too high, so 800 x 600 is taken.
        if (w <= usableWidth - kMargin && h <= usableHeight - kMargin) return {w, h};
    }
    return {640, 480};
}

std::uint64_t FrameIntervalMs(int refreshRate) {
    constexpr std::uint64_t kFastestMs = 16;
    if (refreshRate <= 0) return kFastestMs;
    const auto rate = static_cast<std::uint64_t>(refreshRate);
    // Rounds up, so the display's rate is not exceeded: 60 Hz gives 17 ms, 144 Hz gives 7, raised
    // to 16.
    return std::max(kFastestMs, (1000 + rate - 1) / rate);
}

}  // namespace curvarium
