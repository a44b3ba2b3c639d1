/*
 * Renders a list of timed tones into one stereo buffer that lasts until the latest end. A first
 * pass over all pairs finds which tones join; the second renders them in list order, handing each
 * final phase on through endPhase. Overlapping tones add up in floating point, and only the
 * finished sums are clipped to 16 bits.
 */
#include "platform/sdl/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace curvarium {
namespace {

constexpr double kFadeMs = 4.0;
constexpr double kSineLevel = 0.25;
constexpr double kSquareLevel = 0.12;  // a square sounds louder than a sine of its height
constexpr double kTickLevel = 0.35;
constexpr double kTickDecayMs = 3.0;

double EndMs(const Tone& tone) {
    return tone.startMs + tone.lengthMs;
}

// Times are sums of doubles, so they are compared with a tolerance. Ticks never join: each is a
// burst of its own.
bool Meets(const Tone& earlier, const Tone& later) {
    return earlier.timbre == later.timbre && later.timbre != Timbre::Tick &&
           std::fabs(EndMs(earlier) - later.startMs) < 1e-6;
}

// Starts and ends are rounded alike, so tones sharing a time share a sample boundary: 10.01 ms at
// 48000 Hz is 480.48, hence sample 480.
std::size_t SampleAt(double ms, int rate) {
    return static_cast<std::size_t>(std::llround(ms * rate / 1000.0));
}

}  // namespace

std::vector<std::int16_t> RenderTones(std::span<const Tone> tones, int sampleRate) {
    double endMs = 0;
    for (const Tone& t : tones) endMs = std::max(endMs, EndMs(t));
    const std::size_t frames = SampleAt(endMs, sampleRate);
    std::vector<double> left(frames, 0.0), right(frames, 0.0);
    // Whether each tone follows on from another, and is followed: no fade where they meet.
    std::vector<bool> follows(tones.size(), false), followed(tones.size(), false);
    // Means something only where follows is set, since 0 is also a valid index.
    std::vector<std::size_t> previous(tones.size(), 0);
    for (std::size_t i = 0; i < tones.size(); ++i)
        for (std::size_t j = 0; j < tones.size(); ++j)
            if (i != j && Meets(tones[j], tones[i])) {
                follows[i] = true;
                followed[j] = true;
                previous[i] = j;
            }
    std::vector<double> endPhase(tones.size(), 0.0);  // in turns, where each tone left off
    const double fade = sampleRate * kFadeMs / 1000.0;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const Tone& tone = tones[i];
        const std::size_t first = SampleAt(tone.startMs, sampleRate);
        const std::size_t last = std::min(SampleAt(EndMs(tone), sampleRate), frames);
        // A tone too short for a sample of its own renders nothing and passes its phase on.
        // Sweep tones are listed left to right, so the one before has been rendered already.
        double phase = follows[i] && previous[i] < i ? endPhase[previous[i]] : 0.0;
        const double turnsPerSample = tone.frequencyHz / sampleRate;
        // Pan -1 to 1 becomes 0 to a quarter turn, so the squares of both gains add up to 1: the
        // centre gives about 0.707 on each side.
        const double angle = (std::clamp(tone.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
        const double toLeft = std::cos(angle), toRight = std::sin(angle);
        const auto count = static_cast<double>(last - first);
        for (std::size_t n = first; n < last; ++n) {
            const double k = static_cast<double>(n - first);
            double value = 0;
            switch (tone.timbre) {
                case Timbre::Sine:
                    value = kSineLevel * std::sin(2.0 * std::numbers::pi * phase);
                    break;
                case Timbre::Square:
                    value = kSquareLevel * (phase - std::floor(phase) < 0.5 ? 1.0 : -1.0);
                    break;
                case Timbre::Tick:
                    value = kTickLevel * std::sin(2.0 * std::numbers::pi * phase) *
                            std::exp(-k * 1000.0 / (sampleRate * kTickDecayMs));
                    break;
            }
            // The lower ramp wins, so a lone tone shorter than two fades never reaches full level.
            // At 48000 Hz a fade is 192 samples: k = 96 gives 0.5, and the first and last samples
            // get 0.
            double gain = 1.0;
            if (!follows[i]) gain = std::min(gain, k / fade);
            if (!followed[i]) gain = std::min(gain, (count - 1 - k) / fade);
            left[n] += value * gain * toLeft;
            right[n] += value * gain * toRight;
            phase += turnsPerSample;
        }
        // The waves repeat every turn, so the fraction is all the next tone needs.
        endPhase[i] = phase - std::floor(phase);
    }
    std::vector<std::int16_t> samples(2 * frames);
    for (std::size_t n = 0; n < frames; ++n) {
        samples[2 * n] =
            static_cast<std::int16_t>(std::lround(std::clamp(left[n], -1.0, 1.0) * 32767));
        samples[2 * n + 1] =
            static_cast<std::int16_t>(std::lround(std::clamp(right[n], -1.0, 1.0) * 32767));
    }
    return samples;
}

}  // namespace curvarium
