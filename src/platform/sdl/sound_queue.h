#pragma once
// What the beeper's device plays, mixed into one stereo stream: beeps (mono, on both speakers)
// and the audio graph's tones (left and right interleaved), each taken from where it has got to.
// Pure: the device's thread calls Mix under the device's lock.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace curvarium {

class SoundQueue {
  public:
    // Queues a beep after those still playing, unless more than one is still to come: beeps in
    // quick succession run together instead of queueing seconds of sound.
    void AddBeep(std::span<const std::int16_t> beep);
    // Plays these tones from now on, in place of any still playing.
    void SetTones(std::vector<std::int16_t> stereo);
    void StopTones();
    // Whether a beep or tones are still to be played.
    bool playing() const;
    // Fills out with the next frames, left and right interleaved, the beep and the tones added
    // (clipped to 16 bits); silence where nothing plays.
    void Mix(std::span<std::int16_t> out);

  private:
    std::vector<std::int16_t> beep_;  // mono
    std::size_t beepAt_ = 0;
    std::vector<std::int16_t> tones_;  // stereo
    std::size_t tonesAt_ = 0;
};

}  // namespace curvarium
