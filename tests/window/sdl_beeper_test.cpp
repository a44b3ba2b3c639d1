// The beeper on SDL's dummy audio device: what it hands the device for a beep, and that it
// leaves SDL's audio as it found it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "environment_setting.h"
#include "platform/sdl/sdl_beeper.h"

namespace curvarium {
namespace {

// At 44.1 kHz in stereo, whatever SDL's own defaults in the environment say.
TEST(SdlBeeper, BeepsAQuarterSecondOf800HzOnBothSpeakers) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::EnvironmentSetting channels("SDL_AUDIO_CHANNELS", "1");
    testing::EnvironmentSetting rate("SDL_AUDIO_FREQUENCY", "8000");
    testing::EnvironmentSetting format("SDL_AUDIO_FORMAT", "F32");
    SdlBeeper beeper;
    ASSERT_TRUE(beeper.audible());
    EXPECT_EQ(beeper.channels(), 2);
    beeper.KeepOutput();
    beeper.Beep();
    for (int i = 0; i < 2000 && beeper.playing(); ++i) SDL_Delay(5);
    ASSERT_FALSE(beeper.playing());
    const std::vector<std::int16_t> out = beeper.TakeOutput();

    std::vector<std::int16_t> left;
    for (std::size_t n = 0; n + 1 < out.size(); n += 2) {
        ASSERT_EQ(out[n], out[n + 1]) << "frame " << n / 2;
        left.push_back(out[n]);
    }
    // Silence until the beep began (its first sample is silent too), then the beep, then silence.
    const auto first = std::find_if(left.begin(), left.end(), [](int s) { return s != 0; });
    ASSERT_NE(first, left.end());
    const std::vector<std::int16_t> beep = SquareTone(44100, 800, 250, 6000);
    ASSERT_EQ(beep.size(), 11025u);
    ASSERT_GE(left.end() - first + 1, static_cast<std::ptrdiff_t>(beep.size()));
    EXPECT_TRUE(std::equal(beep.begin(), beep.end(), first - 1));
    EXPECT_TRUE(std::all_of(first - 1 + static_cast<std::ptrdiff_t>(beep.size()), left.end(),
                            [](int s) { return s == 0; }));
    EXPECT_EQ(*std::max_element(beep.begin(), beep.end()), 6000);
    int halfWaves = 0;
    for (std::size_t n = 1; n < beep.size(); ++n) halfWaves += (beep[n] > 0) != (beep[n - 1] > 0);
    EXPECT_NEAR(halfWaves, 400, 2) << "200 turns in a quarter second";
}

// The mix is written as the device is asked to take it, and a beep waits at most one buffer;
// left to SDL, a buffer at 44.1 kHz would hold 2048 frames, 46 ms.
TEST(SdlBeeper, AsksForSixteenBitStereoAt44100InBuffersOfAFewHundredthsOfASecond) {
    const SDL_AudioSpec want = BeeperAudioSpec();
    EXPECT_EQ(want.freq, 44100);
    EXPECT_EQ(want.channels, 2);
    EXPECT_EQ(SDL_AUDIO_BITSIZE(want.format), 16);
    EXPECT_TRUE(SDL_AUDIO_ISSIGNED(want.format));
    EXPECT_FALSE(SDL_AUDIO_ISFLOAT(want.format));
    EXPECT_EQ(SDL_AUDIO_ISBIGENDIAN(want.format) != 0, SDL_BYTEORDER == SDL_BIG_ENDIAN);
    EXPECT_GT(want.samples, 0);
    EXPECT_LE(want.samples * 1000 / want.freq, 25) << want.samples << " frames";
    EXPECT_EQ(kBeeperRecords, 0) << "a device that plays";
    EXPECT_EQ(kBeeperAllowedChanges, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) << "the rate alone";
}

// What the device was handed is kept only when asked for: a beeper playing for hours does not
// gather its sound in memory.
TEST(SdlBeeper, KeepsWhatItPlayedOnlyWhenAsked) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlBeeper beeper;
    ASSERT_TRUE(beeper.audible());
    beeper.Beep();
    for (int i = 0; i < 2000 && beeper.playing(); ++i) SDL_Delay(5);
    EXPECT_TRUE(beeper.TakeOutput().empty());

    // Asked again later, from then on: not what the device was handed meanwhile.
    beeper.KeepOutput();
    SDL_Delay(100);
    beeper.TakeOutput();
    SDL_Delay(100);
    beeper.KeepOutput();
    EXPECT_LE(beeper.TakeOutput().size(), 2u * 1024) << "at most one buffer since";
}

// Without a sound card the beeper is silent, and says so.
TEST(SdlBeeper, WithoutASoundCardIsSilent) {
    testing::EnvironmentSetting driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlBeeper beeper;
    EXPECT_FALSE(beeper.audible());
    EXPECT_EQ(beeper.channels(), 0);
    beeper.Beep();
    beeper.PlayTones(std::vector<Tone>{{0, 1000, 440, 0, Timbre::Sine}});
    EXPECT_FALSE(beeper.playing());
    beeper.StopTones();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// A beeper closes its device and releases the audio it started, also where SDL's audio stays up
// for someone else: no device of its plays on into a beeper that is gone.
TEST(SdlBeeper, ClosesItsDeviceAndReleasesTheAudio) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    { SdlBeeper beeper; }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    {
        SdlBeeper beeper;
        ASSERT_TRUE(beeper.audible());
        beeper.Beep();
    }
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
        EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_STOPPED) << "device " << id;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace curvarium
