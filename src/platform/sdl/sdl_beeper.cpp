/*
 * Works out the samples of one beep when the beeper is built; later Beep calls queue that same
 * buffer. The tone is made after the device opens, because its pitch and length depend on the rate
 * the device really runs at. When audio cannot start, device_ stays 0 and Beep does nothing.
 */
#include "platform/sdl/sdl_beeper.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/quiet_stderr.h"

namespace curvarium {
namespace {

// The tone of the PC speaker's beep.
constexpr double kBeepHz = 800.0;
constexpr double kBeepMs = 250.0;
constexpr std::int16_t kBeepAmplitude = 6000;
constexpr double kFadeMs = 4.0;

}  // namespace

std::vector<std::int16_t> SquareTone(int sampleRate, double frequencyHz, double durationMs,
                                     std::int16_t amplitude) {
    auto count = static_cast<std::size_t>(std::lround(sampleRate * durationMs / 1000.0));
    auto fade = static_cast<double>(sampleRate) * kFadeMs / 1000.0;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        // Counts half periods: even ones are high, odd ones low. At 800 Hz and 44100 samples a
        // second, samples 0 to 27 are high and sample 28 starts the low half.
        double half = std::floor(2.0 * frequencyHz * t);
        double level = std::fmod(half, 2.0) == 0.0 ? 1.0 : -1.0;
        // Distance to the nearer end, so the first and last samples are silent when there is a
        // fade.
        double edge = std::min(static_cast<double>(i), static_cast<double>(count - 1 - i));
        double gain = fade > 0 ? std::min(1.0, edge / fade) : 1.0;
        samples[i] = static_cast<std::int16_t>(std::lround(level * gain * amplitude));
    }
    return samples;
}

SdlBeeper::SdlBeeper() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Only the rate may differ from want; SDL converts the other properties itself.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return;
    tone_ = SquareTone(have.freq, kBeepHz, kBeepMs, kBeepAmplitude);
    // SDL opens a device paused, so queued sound would not play without this.
    SDL_PauseAudioDevice(device_, 0);
}

SdlBeeper::~SdlBeeper() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlBeeper::Beep() {
    if (device_ == 0 || tone_.empty()) return;
    // Beeps in quick succession run together instead of queueing seconds of sound.
    auto bytes = static_cast<Uint32>(tone_.size() * sizeof(std::int16_t));
    // At 44100 Hz a beep is 22050 bytes: two calls at once queue both, a third is dropped.
    if (SDL_GetQueuedAudioSize(device_) > bytes) return;
    SDL_QueueAudio(device_, tone_.data(), bytes);
}

}  // namespace curvarium
