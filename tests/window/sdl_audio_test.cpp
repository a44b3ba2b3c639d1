// The window's sound, rendered through SDL's dummy audio driver (the tests' environment sets
// SDL_AUDIODRIVER=dummy) and read back from what the device was handed: the audio graph's
// sweeps, judged by their zero crossings, and ESC's stop.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "graph/audio_graph.h"
#include "platform/pc/pc.h"
#include "platform/sdl/sdl_beeper.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/tone_synth.h"

namespace curvarium {
namespace {

constexpr double kShortSweepMs = 600;

// The column tables of a curve y = f(x) on the default axes (column 320 is x = 0, a column
// 1/40); a column where f gives no number has no image.
struct Curve {
    template <typename F>
    explicit Curve(F f) {
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            const float y = f((static_cast<float>(c) - 320) / 40);
            const auto i = static_cast<std::size_t>(c - kFirstColumn);
            values[i] = std::isfinite(y) ? y : 0;
            flags[i] = std::isfinite(y) ? ' ' : 'N';
        }
    }
    CurveColumns Columns() const { return CurveColumns{values, flags}; }
    std::vector<float> values = std::vector<float>(kLastColumn - kFirstColumn + 1);
    std::vector<char> flags = std::vector<char>(kLastColumn - kFirstColumn + 1);
};

// Plays the tones through the device and gives back what it played, until it fell silent.
std::vector<std::int16_t> Played(SdlBeeper& beeper, const std::vector<Tone>& tones) {
    beeper.KeepOutput();
    beeper.PlayTones(tones);
    // The dummy device takes its samples at its own pace; the bound only keeps a broken device
    // from hanging the test.
    for (int i = 0; i < 2000 && beeper.playing(); ++i) SDL_Delay(5);
    EXPECT_FALSE(beeper.playing());
    return beeper.TakeOutput();
}

// The frequency of each slice of a stereo stream (both channels summed) from its zero
// crossings; 0 where the slice is silent.
std::vector<double> SliceFrequencies(const std::vector<std::int16_t>& stereo, int rate,
                                     double sliceMs) {
    const auto slice = static_cast<std::size_t>(rate * sliceMs / 1000);
    std::vector<double> hz;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t from = 0; from + slice <= frames; from += slice) {
        int crossings = 0, loud = 0;
        int previous = 0;
        for (std::size_t n = from; n < from + slice; ++n) {
            const int s = stereo[2 * n] + stereo[2 * n + 1];
            if (std::abs(s) > 200) ++loud;
            if (s != 0 && previous != 0 && (s > 0) != (previous > 0)) ++crossings;
            if (s != 0) previous = s;
        }
        hz.push_back(loud < static_cast<int>(slice) / 4 ? 0.0 : crossings / 2.0 / (sliceMs / 1000));
    }
    return hz;
}

// The slices of the sweep. The lead-in of silence before the device started it is cut off at
// its first loud frame, so that the first slice starts with the sweep whenever the device,
// running at its own pace, began it.
std::vector<double> SweepSlices(const std::vector<std::int16_t>& stereo) {
    std::size_t first = 0;
    while (first + 1 < stereo.size() && std::abs(stereo[first] + stereo[first + 1]) <= 200)
        first += 2;
    const std::vector<std::int16_t> sweep(stereo.begin() + static_cast<std::ptrdiff_t>(first),
                                          stereo.end());
    std::vector<double> hz = SliceFrequencies(sweep, 44100, 30);
    while (!hz.empty() && hz.front() == 0) hz.erase(hz.begin());
    while (!hz.empty() && hz.back() == 0) hz.pop_back();
    return hz;
}

// The dummy driver is named here as well as in the tests' environment, so that the test runs
// the same from the command line.
class SdlAudioGraph : public ::testing::Test {
  protected:
    static std::unique_ptr<SdlBeeper> OpenDummy() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return std::make_unique<SdlBeeper>();
    }
    void SetUp() override { ASSERT_TRUE(beeper.audible()) << "the dummy audio device opens"; }
    std::unique_ptr<SdlBeeper> device = OpenDummy();
    SdlBeeper& beeper = *device;
};

TEST_F(SdlAudioGraph, TheSweepOfXRisesAndThatOfASquareFallsThenRises) {
    const std::vector<double> rising = SweepSlices(
        Played(beeper, SweepTones(Curve([](float x) { return x; }).Columns(), kShortSweepMs)));
    ASSERT_GE(rising.size(), 15u);
    // Held at 200 Hz below y = -4 and at 1000 Hz above 4; between them it climbs.
    EXPECT_NEAR(rising.front(), 200, 40);
    EXPECT_NEAR(rising.back(), 1000, 100);
    for (std::size_t i = 1; i < rising.size(); ++i)
        EXPECT_GE(rising[i], rising[i - 1] - 40) << "slice " << i;

    const std::vector<double> valley = SweepSlices(Played(
        beeper, SweepTones(Curve([](float x) { return x * x - 2; }).Columns(), kShortSweepMs)));
    ASSERT_GE(valley.size(), 15u);
    const std::size_t middle = valley.size() / 2;
    EXPECT_GT(valley.front(), valley[middle] * 2);
    EXPECT_GT(valley.back(), valley[middle] * 2);
    EXPECT_NEAR(valley[middle], PitchHz(-2, -4, 4), 60);
}

TEST_F(SdlAudioGraph, APoleIsAGapOfSilence) {
    // 1/x with no image over the middle twentieth of the columns.
    const Curve pole([](float x) {
        return std::fabs(x) < 0.4f ? std::numeric_limits<float>::quiet_NaN() : 1 / x;
    });
    const std::vector<double> hz = SweepSlices(Played(beeper, SweepTones(pole.Columns(), 1500)));
    ASSERT_GE(hz.size(), 40u);
    std::size_t silent = 0;
    for (std::size_t i = hz.size() / 3; i < 2 * hz.size() / 3; ++i) silent += hz[i] == 0;
    EXPECT_GE(silent, 2u) << "the pole's columns are silent";
    EXPECT_GT(hz[hz.size() / 4], 0);
}

TEST_F(SdlAudioGraph, StoppingSilencesTheRestAtOnce) {
    beeper.PlayTones(SweepTones(Curve([](float x) { return x; }).Columns(), 60000));
    EXPECT_TRUE(beeper.playing());
    beeper.StopTones();
    EXPECT_FALSE(beeper.playing());
}

// The window's side of the program's calls: on only when asked for, each name in the title.
TEST(SdlAudioGraphWindow, IsOnWhenAskedForAndNamesEachCurveInTheTitle) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (bool asked : {false, true}) {
        std::string error;
        SdlHostOptions options;
        options.audioGraph = asked;
        std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
        ASSERT_TRUE(host) << error;
        Pc pc;
        pc.AttachHost(host.get());
        EXPECT_EQ(pc.AudioGraphOn(), asked);
        pc.Announce("G(x)");
        EXPECT_EQ(host->windowTitle(), "CURVARIUM - escuchando G(x)");
        pc.PlayTones(CursorTone(1, 320, -4, 4));
        pc.StopTones();
    }
}

TEST(ToneSynth, PlacesATonesBetweenTheSpeakersAndKeepsTheSweepFreeOfClicks) {
    // All left, centre, all right: the share of each channel follows.
    for (double pan : {-1.0, 0.0, 1.0}) {
        const std::vector<std::int16_t> s =
            RenderTones(std::vector<Tone>{{0, 100, 440, pan, Timbre::Sine}}, 44100);
        long left = 0, right = 0;
        for (std::size_t n = 0; n + 1 < s.size(); n += 2) {
            left += std::abs(s[n]);
            right += std::abs(s[n + 1]);
        }
        EXPECT_EQ(right == 0, pan < 0) << pan;
        EXPECT_EQ(left == 0, pan > 0) << pan;
        if (pan == 0) {
            EXPECT_NEAR(static_cast<double>(left), static_cast<double>(right), 1.0);
        }
    }
    // Two tones of a sweep that meet go on in one phase: no sample jumps where they meet.
    const std::vector<Tone> sweep = {{0, 10, 300, 0, Timbre::Sine}, {10, 10, 310, 0, Timbre::Sine}};
    const std::vector<std::int16_t> s = RenderTones(sweep, 44100);
    int largestStep = 0;
    for (std::size_t n = 2; n + 1 < s.size(); n += 2)
        largestStep = std::max(largestStep, std::abs(s[n] - s[n - 2]));
    EXPECT_LT(largestStep, 700) << "a 300 Hz sine moves at most ~500 a sample at this level";
}

}  // namespace
}  // namespace curvarium
