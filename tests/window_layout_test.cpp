#include <gtest/gtest.h>

#include "platform/picture/window_layout.h"

namespace curvarium {
namespace {

struct LetterboxCase {
    int width, height;
    WindowRect expected;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, KeepsFourToThreeCentred) {
    const LetterboxCase& c = GetParam();
    EXPECT_EQ(LetterboxRect(c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Window, Letterbox,
    ::testing::Values(LetterboxCase{640, 480, {0, 0, 640, 480}},     // exactly 4:3
                      LetterboxCase{1000, 600, {100, 0, 800, 600}},  // wide: bars at the sides
                      LetterboxCase{1920, 1080, {240, 0, 1440, 1080}},
                      LetterboxCase{800, 800, {0, 100, 800, 600}},  // tall: bars above and below
                      LetterboxCase{1001, 751, {0, 0, 1001, 751}},  // rounding stays inside
                      // A side of 4/3 or 3/4 of the other rounded to the nearest: 1001.33 and
                      // 752.25.
                      LetterboxCase{1100, 751, {49, 0, 1001, 751}},
                      LetterboxCase{1003, 800, {0, 24, 1003, 752}},
                      LetterboxCase{0, 480, {0, 0, 0, 0}},  // minimised window
                      LetterboxCase{640, 0, {0, 0, 0, 0}}));

// A VGA card shows blinking characters for 16 frames of 70 Hz and hides them for 16.
TEST(Blink, TogglesEverySixteenFramesOfSeventyHertz) {
    EXPECT_TRUE(BlinkVisibleAt(0));
    EXPECT_TRUE(BlinkVisibleAt(228));
    EXPECT_FALSE(BlinkVisibleAt(229));  // 16000 / 70 = 228.6 ms
    EXPECT_FALSE(BlinkVisibleAt(457));
    EXPECT_TRUE(BlinkVisibleAt(458));
    EXPECT_EQ(MsUntilBlinkToggle(0), 229u);
    EXPECT_EQ(MsUntilBlinkToggle(228), 1u);
    EXPECT_EQ(MsUntilBlinkToggle(229), 229u);
    // The seventh toggle falls on a whole millisecond (7 x 16000 / 70 = 1600): it is due then, not
    // a millisecond after.
    EXPECT_TRUE(BlinkVisibleAt(1599) != BlinkVisibleAt(1600));
    EXPECT_EQ(MsUntilBlinkToggle(1599), 1u);
    // The toggles do not drift: after an hour the phase still follows 70 Hz exactly.
    std::uint64_t hour = 3600000;
    EXPECT_EQ(BlinkVisibleAt(hour), (hour * 70 / 16000) % 2 == 0);
    EXPECT_EQ(BlinkVisibleAt(hour + MsUntilBlinkToggle(hour)), !BlinkVisibleAt(hour));
    EXPECT_EQ(BlinkVisibleAt(hour + MsUntilBlinkToggle(hour) - 1), BlinkVisibleAt(hour));
}

}  // namespace
}  // namespace curvarium
