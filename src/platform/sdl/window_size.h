#pragma once
// The window's first size and its pace, from what the display tells.

#include <cstdint>

namespace curvarium {

struct WindowSize {  // always made with both
    int width;
    int height;
    bool operator==(const WindowSize&) const = default;
};

// The largest of a few 4:3 sizes that fits the display's usable area with room for the window's
// frame and the desktop's panels; 640 x 480 where none fits.
WindowSize DefaultWindowSize(int usableWidth, int usableHeight);

// How often the window is redrawn at most while the program works: about 60 frames a second, or
// at the display's rate where that is lower (refreshRate 0: not known).
std::uint64_t FrameIntervalMs(int refreshRate);

}  // namespace curvarium
