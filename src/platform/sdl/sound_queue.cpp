/*
 * Keeps a mono beep buffer and a stereo tone buffer, each with its own read position, which Mix
 * advances as it adds them into the output.
 */
#include "platform/sdl/sound_queue.h"

#include <algorithm>
#include <utility>

namespace curvarium {

void SoundQueue::AddBeep(std::span<const std::int16_t> beep) {
    // Counts samples still unplayed: with 101 left a beep of 100 is dropped, with 100 left it is
    // appended.
    if (beep_.size() - beepAt_ > beep.size()) return;
    beep_.insert(beep_.end(), beep.begin(), beep.end());
}

void SoundQueue::SetTones(std::vector<std::int16_t> stereo) {
    tones_ = std::move(stereo);
    tonesAt_ = 0;
}

void SoundQueue::StopTones() {
    SetTones({});
}

bool SoundQueue::playing() const {
    // Tones need a whole left and right pair, as in Mix.
    return beepAt_ < beep_.size() || tonesAt_ + 1 < tones_.size();
}

void SoundQueue::Mix(std::span<std::int16_t> out) {
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        // Summed as int, so two loud 16-bit samples cannot overflow before the clamp.
        int left = 0, right = 0;
        if (beepAt_ < beep_.size()) {
            left = right = beep_[beepAt_++];
        }
        if (tonesAt_ + 1 < tones_.size()) {
            left += tones_[tonesAt_++];
            right += tones_[tonesAt_++];
        }
        out[i] = static_cast<std::int16_t>(std::clamp(left, -32768, 32767));
        out[i + 1] = static_cast<std::int16_t>(std::clamp(right, -32768, 32767));
    }
    // A beep played to its end is dropped, so that the queue does not grow beep by beep.
    if (beepAt_ >= beep_.size()) {
        beep_.clear();
        beepAt_ = 0;
    }
}

}  // namespace curvarium
