// The audio graph's tones as samples, exactly, at 1000 samples a second: a 250 Hz tone is four
// samples a turn and the fades at its ends are four samples long, so that every level can be
// read off by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/tone_synth.h"

namespace curvarium {
namespace {

struct SynthCase {
    const char* name;
    std::vector<Tone> tones;
    std::vector<int> left, right;
};

class ToneSamples : public ::testing::TestWithParam<SynthCase> {};

TEST_P(ToneSamples, AreTheTimbreFadedAndPlaced) {
    const SynthCase& c = GetParam();
    const std::vector<std::int16_t> s = RenderTones(c.tones, 1000);
    ASSERT_EQ(s.size(), 2 * c.left.size()) << c.name;
    std::vector<int> left, right;
    for (std::size_t n = 0; n + 1 < s.size(); n += 2) {
        left.push_back(s[n]);
        right.push_back(s[n + 1]);
    }
    EXPECT_EQ(left, c.left) << c.name;
    EXPECT_EQ(right, c.right) << c.name;
}

const std::vector<int> kSilence10(10, 0);

INSTANTIATE_TEST_SUITE_P(
    Tones, ToneSamples,
    ::testing::Values(
        // 0.12 of full scale, faded in and out over four samples.
        SynthCase{"a square all left",
                  {{0, 10, 250, -1, Timbre::Square}},
                  {0, 983, -1966, -2949, 3932, 3932, -2949, -1966, 983, 0},
                  kSilence10},
        // 0.25 of full scale.
        SynthCase{"a sine all right",
                  {{0, 10, 250, 1, Timbre::Sine}},
                  kSilence10,
                  {0, 2048, 0, -6144, 0, 8192, 0, -4096, 0, 0}},
        // Beyond the right speaker is the right speaker.
        SynthCase{"a sine further right than right",
                  {{0, 10, 250, 3, Timbre::Sine}},
                  kSilence10,
                  {0, 2048, 0, -6144, 0, 8192, 0, -4096, 0, 0}},
        SynthCase{"a sine further left than left",
                  {{0, 10, 250, -3, Timbre::Sine}},
                  {0, 2048, 0, -6144, 0, 8192, 0, -4096, 0, 0},
                  kSilence10},
        // In the middle each speaker has the share cos 45° = 0.707.
        SynthCase{"a square in the middle",
                  {{0, 10, 250, 0, Timbre::Square}},
                  {0, 695, -1390, -2085, 2780, 2780, -2085, -1390, 695, 0},
                  {0, 695, -1390, -2085, 2780, 2780, -2085, -1390, 695, 0}},
        // 0.35 of full scale, decaying by e every three milliseconds.
        SynthCase{"a tick",
                  {{0, 10, 250, -1, Timbre::Tick}},
                  {0, 2054, 0, -3164, 0, 2166, 0, -556, 0, 0},
                  kSilence10},
        SynthCase{"a tone after silence",
                  {{2, 8, 250, -1, Timbre::Sine}},
                  {0, 0, 0, 2048, 0, -6144, 0, 4096, 0, 0},
                  kSilence10},
        // Two tones of a sweep meet half a turn into the square: the second goes on in that
        // phase (low first), and neither fades where they meet.
        SynthCase{"a sweep from left to right",
                  {{0, 6, 250, -1, Timbre::Square}, {6, 6, 125, 1, Timbre::Square}},
                  {0, 983, -1966, -2949, 3932, 3932, 0, 0, 0, 0, 0, 0},
                  {0, 0, 0, 0, 0, 0, -3932, -3932, -2949, -1966, 983, 0}},
        // Half a millisecond apart they do not meet: each fades on its own, the second
        // starting afresh (high first).
        SynthCase{"two tones half a millisecond apart",
                  {{0, 6, 250, -1, Timbre::Square}, {6.5, 6, 125, 1, Timbre::Square}},
                  {0, 983, -1966, -1966, 983, 0, 0, 0, 0, 0, 0, 0, 0},
                  {0, 0, 0, 0, 0, 0, 0, 0, 983, 1966, 1966, -983, 0}},
        // A tone too short for a sample of its own in the middle of a sweep passes the phase on:
        // the sine goes on three quarters of a turn in, at its lowest, with no click.
        SynthCase{"a sweep through a tone of no length",
                  {{0, 6, 125, -1, Timbre::Sine},
                   {6, 0, 125, -1, Timbre::Sine},
                   {6, 6, 125, -1, Timbre::Sine}},
                  {0, 1448, 4096, 4344, 0, -5792, -8192, -5792, 0, 2896, 2048, 0},
                  std::vector<int>(12, 0)},
        // Six sines together go past full scale both ways and are clipped there.
        SynthCase{"six sines at once",
                  std::vector<Tone>(6, Tone{0, 10, 250, -1, Timbre::Sine}),
                  {0, 12288, 0, -32767, 0, 32767, 0, -24575, 0, 0},
                  kSilence10},
        SynthCase{"six sines at once on the right",
                  std::vector<Tone>(6, Tone{0, 10, 250, 1, Timbre::Sine}),
                  kSilence10,
                  {0, 12288, 0, -32767, 0, 32767, 0, -24575, 0, 0}}),
    [](const ::testing::TestParamInfo<SynthCase>& info) {
        return "case" + std::to_string(info.index);
    });

TEST(ToneSamples, NothingToPlayIsNoSamples) {
    EXPECT_TRUE(RenderTones({}, 44100).empty());
}

}  // namespace
}  // namespace curvarium
