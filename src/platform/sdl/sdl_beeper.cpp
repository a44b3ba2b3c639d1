/*
 * Opens an audio device, renders sounds to samples and puts them in a queue that the device's
 * callback mixes into each buffer. SDL runs that callback on its own thread, so the other methods
 * take the device's lock before they touch the queue or the kept output. Without a device, beeps
 * and tones do nothing.
 */
#include "platform/sdl/sdl_beeper.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/device_lock.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/tone_synth.h"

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
    // At 44100 Hz, 250 ms give 11025 samples, and the 4 ms fade spans 176.4.
    auto count = static_cast<std::size_t>(std::lround(sampleRate * durationMs / 1000.0));
    auto fade = static_cast<double>(sampleRate) * kFadeMs / 1000.0;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        // Counts the half periods gone by: even ones are high, odd ones low. At 800 Hz and 44100
        // samples a second, samples 0 to 27 are high and 28 starts the low half.
        double half = std::floor(2.0 * frequencyHz * t);
        double level = std::fmod(half, 2.0) == 0.0 ? 1.0 : -1.0;
        // Distance to the nearer end, so the first and last samples are 0; sample 88 of the beep
        // has a gain of about 0.5.
        double edge = std::min(static_cast<double>(i), static_cast<double>(count - 1 - i));
        double gain = std::min(1.0, edge / fade);
        samples[i] = static_cast<std::int16_t>(std::lround(level * gain * amplitude));
    }
    return samples;
}

SDL_AudioSpec BeeperAudioSpec() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;  // the audio graph places its tones between the speakers
    want.samples = 1024;
    return want;
}

SdlBeeper::SdlBeeper() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // Noted before the device is opened, so that the destructor shuts the subsystem down even if
    // opening fails.
    subsystemStarted_ = true;
    SDL_AudioSpec want = BeeperAudioSpec();
    want.callback = &SdlBeeper::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, kBeeperRecords, &want, &have, kBeeperAllowedChanges);
    if (device_ == 0) return;
    sampleRate_ = have.freq;
    channels_ = have.channels;
    beep_ = SquareTone(have.freq, kBeepHz, kBeepMs, kBeepAmplitude);
    // SDL opens a device paused, so the callback cannot run before this line and the fields above
    // are set without the lock.
    SDL_PauseAudioDevice(device_, 0);
}

SdlBeeper::~SdlBeeper() {
    // Closing ends the callback's use of this object, so it must come before the members are
    // destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlBeeper::Fill(void* beeper, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlBeeper*>(beeper);
    const std::span<std::int16_t> out{reinterpret_cast<std::int16_t*>(stream),
                                      static_cast<std::size_t>(bytes) / sizeof(std::int16_t)};
    self->queue_.Mix(out);
    if (self->keepOutput_) self->output_.insert(self->output_.end(), out.begin(), out.end());
}

void SdlBeeper::Beep() {
    if (beep_.empty()) return;  // no device
    DeviceLock lock(device_);
    queue_.AddBeep(beep_);
}

void SdlBeeper::PlayTones(std::span<const Tone> tones) {
    if (device_ == 0) return;
    // Rendered before the lock is taken, so that the audio thread is not held up by it.
    std::vector<std::int16_t> samples = RenderTones(tones, sampleRate_);
    DeviceLock lock(device_);
    queue_.SetTones(std::move(samples));
}

void SdlBeeper::StopTones() {
    DeviceLock lock(device_);
    queue_.StopTones();
}

bool SdlBeeper::playing() {
    DeviceLock lock(device_);
    return queue_.playing();
}

void SdlBeeper::KeepOutput() {
    DeviceLock lock(device_);
    keepOutput_ = true;
    output_.clear();
}

std::vector<std::int16_t> SdlBeeper::TakeOutput() {
    DeviceLock lock(device_);
    // The result is built before the lock is released; keeping stays on, and later output collects
    // afresh.
    return std::move(output_);
}

}  // namespace curvarium
