// The beeper's mix, without a device: beeps on both speakers, the tones' own left and right
// added, clipped to 16 bits, silence after.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sound_queue.h"

namespace curvarium {
namespace {

std::vector<std::int16_t> Mixed(SoundQueue& queue, std::size_t samples) {
    std::vector<std::int16_t> out(samples, 99);
    queue.Mix(out);
    return out;
}

using Samples = std::vector<std::int16_t>;

TEST(SoundQueue, AddsTheBeepToBothSpeakersAndTheTonesToTheirOwn) {
    SoundQueue queue;
    EXPECT_FALSE(queue.playing());
    EXPECT_EQ(Mixed(queue, 4), (Samples{0, 0, 0, 0}));

    queue.AddBeep(Samples{100, 30000, -30000});
    queue.SetTones({10, -20, 5000, 5000, -5000, -5000, 7, 8});
    EXPECT_TRUE(queue.playing());
    EXPECT_EQ(Mixed(queue, 6), (Samples{110, 80, 32767, 32767, -32768, -32768}));
    EXPECT_TRUE(queue.playing()) << "a frame of the tones is left";
    EXPECT_EQ(Mixed(queue, 4), (Samples{7, 8, 0, 0}));
    EXPECT_FALSE(queue.playing());

    // A beep after the last has ended starts from its own first sample.
    queue.AddBeep(Samples{1, 2});
    EXPECT_EQ(Mixed(queue, 6), (Samples{1, 1, 2, 2, 0, 0}));
}

TEST(SoundQueue, NewTonesReplaceThoseStillPlayingAndStoppingSilencesThem) {
    SoundQueue queue;
    queue.SetTones({1, 1, 2, 2, 3, 3});
    EXPECT_EQ(Mixed(queue, 2), (Samples{1, 1}));
    queue.SetTones({5, 6});
    EXPECT_EQ(Mixed(queue, 4), (Samples{5, 6, 0, 0}));
    queue.SetTones({1, 1, 2, 2});
    queue.StopTones();
    EXPECT_FALSE(queue.playing());
    EXPECT_EQ(Mixed(queue, 2), (Samples{0, 0}));
}

// One beep may wait behind the one playing; more run together with it.
TEST(SoundQueue, BeepsInQuickSuccessionRunTogether) {
    SoundQueue queue;
    const Samples beep{1, 2, 3};
    queue.AddBeep(beep);
    queue.AddBeep(beep);
    queue.AddBeep(beep);
    EXPECT_EQ(Mixed(queue, 14), (Samples{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 0, 0}));

    queue.AddBeep(beep);
    EXPECT_EQ(Mixed(queue, 2), (Samples{1, 1}));
    queue.AddBeep(beep);  // two samples of the first left: one more beep may wait
    queue.AddBeep(beep);
    EXPECT_EQ(Mixed(queue, 12), (Samples{2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 0, 0}));
}

}  // namespace
}  // namespace curvarium
