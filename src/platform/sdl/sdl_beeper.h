#pragma once
// The PC's beep through SDL audio: a short square tone. Where no audio device opens the beeper
// stays silent; a missing sound card is not an error.

#include <SDL_audio.h>

#include <cstdint>
#include <vector>

namespace curvarium {

// One beep as signed 16-bit mono samples: a square wave with a few milliseconds of fade at
// each end, so that the speaker does not click.
std::vector<std::int16_t> SquareTone(int sampleRate, double frequencyHz, double durationMs,
                                     std::int16_t amplitude);

class SdlBeeper {
  public:
    SdlBeeper();
    ~SdlBeeper();
    SdlBeeper(const SdlBeeper&) = delete;
    SdlBeeper& operator=(const SdlBeeper&) = delete;

    void Beep();
    bool audible() const { return device_ != 0; }

  private:
    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::vector<std::int16_t> tone_;
};

}  // namespace curvarium
