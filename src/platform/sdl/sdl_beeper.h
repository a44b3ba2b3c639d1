#pragma once
// The PC's sound through SDL audio: the beep, a short square tone, and the audio graph's tone
// lists, mixed into one stereo stream. Where no audio device opens the beeper stays silent; a
// missing sound card is not an error.

#include <SDL_audio.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/pc/tone.h"
#include "platform/sdl/sound_queue.h"

namespace curvarium {

// One beep as signed 16-bit mono samples: a square wave with a few milliseconds of fade at
// each end, so that the speaker does not click.
std::vector<std::int16_t> SquareTone(int sampleRate, double frequencyHz, double durationMs,
                                     std::int16_t amplitude);

// What the beeper asks of the audio device, its callback aside: the mix's own samples (signed
// 16 bits in the machine's byte order, left and right interleaved) at 44.1 kHz, handed over in
// buffers short enough that a beep follows its key at once.
SDL_AudioSpec BeeperAudioSpec();
// The device is opened for playing, not recording, and may differ from what is asked in its
// frequency alone: the tones are rendered at the device's rate, the mix is always 16-bit stereo.
inline constexpr int kBeeperRecords = 0;
inline constexpr int kBeeperAllowedChanges = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;

class SdlBeeper {
  public:
    SdlBeeper();
    ~SdlBeeper();
    SdlBeeper(const SdlBeeper&) = delete;
    SdlBeeper& operator=(const SdlBeeper&) = delete;

    void Beep();
    // Plays the tones from now on, in place of any still playing; StopTones silences them.
    void PlayTones(std::span<const Tone> tones);
    void StopTones();
    bool audible() const { return device_ != 0; }
    // The device's channels as it opened: the mix is left and right interleaved, so two.
    int channels() const { return channels_; }
    // Whether a beep or tones are still to be played.
    bool playing();
    // For tests: every frame the device has been handed from now on, left and right
    // interleaved, and taking them.
    void KeepOutput();
    std::vector<std::int16_t> TakeOutput();

  private:
    static void Fill(void* beeper, Uint8* stream, int bytes);

    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;  // the device's, once it is open
    int channels_ = 0;
    std::vector<std::int16_t> beep_;  // one beep, mono
    SoundQueue queue_;                // what the device's thread plays, under the device's lock
    bool keepOutput_ = false;
    std::vector<std::int16_t> output_;
};

}  // namespace curvarium
