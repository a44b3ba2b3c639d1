#include "platform/picture/window_layout.h"

#include <algorithm>

namespace curvarium {
namespace {

// One blink phase lasts 16 frames at 70 frames a second: 16000 / 70 ms.
constexpr std::uint64_t kBlinkFrames = 16;
constexpr std::uint64_t kFramesPerSecond = 70;

// Multiplies before dividing to keep the fraction: 228 ms gives 15960 / 16000 = 0, and 229 ms
// gives 16030 / 16000 = 1.
std::uint64_t BlinkPhase(std::uint64_t ms) {
    return ms * kFramesPerSecond / (kBlinkFrames * 1000);
}

}  // namespace

WindowRect LetterboxRect(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    WindowRect rect;
    // Compare width/height with 4/3 in whole numbers. Either side so made fits its output:
    // 3w > 4h gives w >= (4h + 1) / 3, and 3w <= 4h gives h >= (3w + 2) / 4.
    if (static_cast<long long>(outputWidth) * 3 > static_cast<long long>(outputHeight) * 4) {
        rect.height = outputHeight;
        rect.width = static_cast<int>((static_cast<long long>(outputHeight) * 4 + 1) / 3);
    } else {
        rect.width = outputWidth;
        rect.height = static_cast<int>((static_cast<long long>(outputWidth) * 3 + 2) / 4);
    }
    rect.x = (outputWidth - rect.width) / 2;
    rect.y = (outputHeight - rect.height) / 2;
    return rect;
}

bool BlinkVisibleAt(std::uint64_t ms) {
    return BlinkPhase(ms) % 2 == 0;
}

// At 100 ms the next phase starts at 229, so the wait is 129. Rounding down to 228 would end the
// wait while the old phase still lasts.
std::uint64_t MsUntilBlinkToggle(std::uint64_t ms) {
    std::uint64_t next = BlinkPhase(ms) + 1;
    // The first millisecond of the next phase: ceil(next * 16000 / 70).
    std::uint64_t at = (next * kBlinkFrames * 1000 + kFramesPerSecond - 1) / kFramesPerSecond;
    return std::max<std::uint64_t>(1, at - ms);
}

}  // namespace curvarium
