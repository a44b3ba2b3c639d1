// The browser host against a recording page (page_fake.h): what it hands the canvas, how it
// spends the page's time while the program works, waits and paces itself, and what becomes of
// the page's key events.

#include "platform/web/web_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numeric>

#include "page_fake.h"
#include "platform/pc/cp437.h"
#include "platform/pc/key_prompt.h"
#include "platform/pc/pc.h"
#include "platform/pc/render.h"
#include "platform/pc/text_shot.h"
#include "platform/picture/picture_scaler.h"
#include "platform/picture/screen_copy.h"
#include "platform/picture/window_layout.h"

namespace curvarium {
namespace {

using testing::Page;

// The R, G, B, A bytes the canvas should hold for a screen scaled into a box of the given size.
std::vector<std::uint8_t> CanvasBytes(const RgbImage& screen, int width, int height) {
    PictureScaler scaler;
    scaler.Configure(screen.width, screen.height, width, height);
    std::vector<std::uint32_t> scaled;
    scaler.Scale(screen, {0, 0, screen.width, screen.height}, scaled);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t p : scaled)
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                      static_cast<std::uint8_t>(p), 0xFF});
    return bytes;
}

std::vector<std::uint8_t> BytesOf(const testing::PagePaintCall& paint) {
    std::vector<std::uint8_t> bytes(paint.rgba.size() * 4);
    std::memcpy(bytes.data(), paint.rgba.data(), bytes.size());
    return bytes;
}

class WebHostTest : public testing::PageFakeTest {
  protected:
    WebHostTest() {
        // The page's clock counts from its loading: the program starts a little after.
        Page().nowMs = 20;
        host = std::make_unique<WebHost>();
        pc.AttachHost(host.get());
    }

    // One picture handed to the page, as a wait begins (a wait with no time left).
    void Show() { host->Wait(pc, host->NowMs()); }
    // The PC polls its keyboard n times, the program working.
    void Polls(int n) {
        for (int i = 0; i < n; ++i) pc.PollKey();
    }
    double Slept() const {
        return std::accumulate(Page().sleeps.begin(), Page().sleeps.end(), 0.0);
    }

    Pc pc;
    std::unique_ptr<WebHost> host;
};

TEST_F(WebHostTest, TheHostListensToThePageFromItsStartToItsEnd) {
    EXPECT_EQ(Page().attachedHost, host.get());
    EXPECT_EQ(Page().keyHost, host.get());
    EXPECT_TRUE(Page().Key("F1", "F1"));
    host.reset();
    EXPECT_EQ(Page().attachedHost, nullptr);
    EXPECT_EQ(Page().onKey, nullptr);
}

TEST_F(WebHostTest, TheClockCountsFromTheProgramsStart) {
    EXPECT_EQ(host->NowMs(), 0u);
    Page().nowMs += 1234.9;
    EXPECT_EQ(pc.NowMs(), 1234u);
}

TEST_F(WebHostTest, TheFirstPictureFillsTheCanvasInItsLetterboxAndPaintsRgbaBytes) {
    Page().canvasWidth = 1000;  // wider than 4:3: bars left and right
    Page().canvasHeight = 600;
    pc.SetColour(15, 1);  // white on blue
    pc.Locate(1, 1);
    pc.Print("X");
    Show();
    ASSERT_EQ(Page().paints.size(), 1u);
    const testing::PagePaintCall& paint = Page().paints[0];
    const RgbImage screen = RenderScreen(pc, true);
    const WindowRect box = PictureRect(1000, 600, screen.width);
    EXPECT_EQ(paint.width, box.width);
    EXPECT_EQ(paint.height, box.height);
    EXPECT_EQ(paint.left, box.x);
    EXPECT_EQ(paint.top, box.y);
    EXPECT_GT(paint.left, 0);
    EXPECT_TRUE(paint.clear) << "the bars beside the picture are blacked";
    EXPECT_EQ((PixelSpan{paint.x0, paint.y0, paint.x1, paint.y1}),
              (PixelSpan{0, 0, box.width, box.height}));
    // The canvas takes R, G, B, A bytes: blue 0x0000AA as the word 0xFFAA0000.
    ASSERT_EQ(screen.pixels[0], 0x0000AAu);
    EXPECT_EQ(paint.rgba[0], 0xFFAA0000u);
    // Black keeps its opaque alpha.
    EXPECT_EQ(paint.rgba.back(), 0xFF000000u);
    // Every pixel of the box, the scaled picture's blends too.
    EXPECT_EQ(BytesOf(paint), CanvasBytes(screen, box.width, box.height));
}

TEST_F(WebHostTest, OnlyWhatChangedIsPaintedAgainUntilTheCanvasTakesAnotherSize) {
    pc.SetColour(15, 1);  // the picture's first column is not black
    pc.Print("A");
    Show();
    ASSERT_EQ(Page().paints.size(), 1u);
    Show();
    EXPECT_EQ(Page().paints.size(), 1u) << "an unchanged screen is not painted again";

    pc.Locate(24, 79);
    pc.Print("Z");
    Show();
    ASSERT_EQ(Page().paints.size(), 2u);
    const testing::PagePaintCall part = Page().paints[1];
    EXPECT_FALSE(part.clear);
    EXPECT_GT(part.x0, part.width / 2);
    EXPECT_GT(part.y0, part.height / 2);
    EXPECT_LE(part.x1, part.width);
    EXPECT_LT(part.y1, part.height);
    // Again at the top right, where the changed rows start at the first.
    pc.SetColour(14, 5);
    pc.Locate(1, 70);
    pc.Print(Cp437("±∞"));
    Show();
    ASSERT_EQ(Page().paints.size(), 3u);
    EXPECT_EQ(Page().paints[2].y0, 0);
    EXPECT_GT(Page().paints[2].x0, 0);
    EXPECT_EQ(BytesOf(Page().paints[2]),
              CanvasBytes(RenderScreen(pc, true), part.width, part.height));

    // A canvas of another size has lost its picture, even where the picture's box stays the
    // same (the canvas one pixel wider or higher).
    struct Size {
        int width, height;
        bool sameBox;
    };
    const int pictureWidth = RenderScreen(pc, true).width;
    int width = Page().canvasWidth, height = Page().canvasHeight;
    for (Size size : {Size{801, 500, false}, Size{802, 500, true}, Size{800, 700, false},
                      Size{800, 701, true}, Size{1440, 1080, false}}) {
        ASSERT_EQ(PictureRect(size.width, size.height, pictureWidth) ==
                      PictureRect(width, height, pictureWidth),
                  size.sameBox)
            << size.width << "x" << size.height;
        width = Page().canvasWidth = size.width;
        height = Page().canvasHeight = size.height;
        const std::size_t before = Page().paints.size();
        Show();
        ASSERT_EQ(Page().paints.size(), before + 1) << width << "x" << height;
        const testing::PagePaintCall& whole = Page().paints.back();
        EXPECT_TRUE(whole.clear) << width << "x" << height;
        EXPECT_EQ((PixelSpan{whole.x0, whole.y0, whole.x1, whole.y1}),
                  (PixelSpan{0, 0, whole.width, whole.height}));
        EXPECT_EQ(BytesOf(whole), CanvasBytes(RenderScreen(pc, true), whole.width, whole.height))
            << width << "x" << height;
    }
}

TEST_F(WebHostTest, ACanvasWithNoRoomGetsNothingAndIsPaintedWholeOnceItHasSome) {
    Page().canvasWidth = 0;
    Show();
    EXPECT_TRUE(Page().paints.empty());
    Page().canvasWidth = 1024;
    Show();
    ASSERT_EQ(Page().paints.size(), 1u);
    EXPECT_TRUE(Page().paints[0].clear);
    // The page's canvas is at least one pixel, hidden or not: the picture is shrunk into it.
    Page().canvasWidth = 1;
    Page().canvasHeight = 1;
    Show();
    ASSERT_EQ(Page().paints.size(), 2u);
    EXPECT_EQ(Page().paints[1].width, 1);
    EXPECT_EQ(Page().paints[1].height, 1);
}

TEST_F(WebHostTest, ABusyProgramReadsTheClockEvery64PollsAndYieldsOnceAFrame) {
    const int readsAtStart = Page().clockReads;
    Page().nowMs += 15;  // the program has worked for 15 ms
    pc.PollKey();
    // The polls up to the 63rd need no call to the host at all.
    int quiet = 0;
    while (pc.PollQuietly()) ++quiet;
    EXPECT_EQ(quiet, 62);
    EXPECT_EQ(Page().clockReads, readsAtStart) << "no clock read before the 64th poll";

    // The 64th poll reads the clock: 15 ms after the start no frame is due yet.
    Polls(1);
    EXPECT_GT(Page().clockReads, readsAtStart);
    EXPECT_TRUE(Page().sleeps.empty());
    quiet = 0;
    while (pc.PollQuietly()) ++quiet;
    EXPECT_EQ(quiet, 63) << "the next reading is 64 polls on";

    // At 16 ms one is: the page gets its turn and a picture.
    Page().nowMs += 1;
    Page().onSleep = [] { Page().Key("a", "KeyA"); };
    EXPECT_EQ(pc.PollKey(), Key::Char('a')) << "a key of that turn is taken at once";
    EXPECT_EQ(Page().sleeps, std::vector<double>{0.0});
    EXPECT_EQ(Page().paints.size(), 1u);
    Page().onSleep = nullptr;

    // The next frame is due 16 ms after that turn.
    while (pc.PollQuietly()) {
    }
    Page().nowMs += 15;
    Polls(1);
    EXPECT_EQ(Page().sleeps.size(), 1u);
    while (pc.PollQuietly()) {
    }
    Page().nowMs += 1;
    Polls(1);
    EXPECT_EQ(Page().sleeps.size(), 2u);
}

TEST_F(WebHostTest, AWaitSleepsUntilTheDeadlineInBlinkPhasesAndTellsThePage) {
    pc.SetColour(16 + 14, 0);  // yellow, blinking
    pc.Print("*");
    KeyPrompt prompt;
    prompt.screen = "PANTALLA MENU";
    pc.SetKeyPrompt(prompt);
    Page().nowMs += 5;
    EXPECT_FALSE(pc.WaitKeyPress(1.0));
    EXPECT_DOUBLE_EQ(Slept(), 1000.0);
    for (double ms : Page().sleeps) {
        EXPECT_GE(ms, 1.0);
        EXPECT_LE(ms, MsUntilBlinkToggle(0));
    }
    EXPECT_GE(Page().sleeps.size(), 4u);
    // The blinking star is shown again at each phase.
    EXPECT_GE(Page().paints.size(), 4u);
    ASSERT_EQ(Page().waits.size(), 2u);
    EXPECT_TRUE(Page().waits[0].waiting);
    EXPECT_FALSE(Page().waits[1].waiting);
    EXPECT_EQ(Page().waits[0].serial, 1u);
    EXPECT_EQ(Page().waits[1].serial, 1u);
    EXPECT_DOUBLE_EQ(Page().waits[0].beganMs, 25.0);
    EXPECT_DOUBLE_EQ(Page().waits[1].beganMs, 25.0);
    ASSERT_EQ(Page().prompts.size(), 1u);
    EXPECT_EQ(Page().prompts[0], KeyPromptJson(prompt, true));
    // A millisecond left is one millisecond of sleep.
    Page().sleeps.clear();
    pc.WaitKeyPress(0.001);
    EXPECT_EQ(Page().sleeps, std::vector<double>{1.0});
}

TEST_F(WebHostTest, AKeyOfThePageEndsTheWaitAndTheNextWaitHasTheNextNumber) {
    Page().onSleep = [] {
        if (Page().sleeps.size() == 2) Page().Key("Enter", "Enter");
    };
    EXPECT_TRUE(pc.WaitKeyPress());
    EXPECT_EQ(Page().sleeps.size(), 2u);
    EXPECT_EQ(Page().wakes, 1);
    EXPECT_EQ(pc.ReadKey(), Key::Char(13));
    Page().onSleep = [] { Page().Key("x", "KeyX"); };
    EXPECT_TRUE(pc.WaitKeyPress(5.0));
    ASSERT_EQ(Page().waits.size(), 4u);
    EXPECT_EQ(Page().waits[2].serial, 2u);
    EXPECT_EQ(Page().waits[3].serial, 2u);
}

TEST_F(WebHostTest, WhatAKeyMadeTheProgramDrawIsShownAsItsNextDelayBegins) {
    // The key wakes the wait within a blink phase.
    Page().onSleep = [] {
        Page().Key("Enter", "Enter");
        Page().wakeAfterMs = 50;
    };
    EXPECT_TRUE(pc.WaitKeyPress());
    Page().onSleep = nullptr;
    ASSERT_EQ(Page().paints.size(), 1u);
    const double keyMs = Page().nowMs;
    pc.Print("*");
    pc.Delay(5);
    ASSERT_EQ(Page().paints.size(), 2u);
    EXPECT_DOUBLE_EQ(Page().paints[1].atMs, keyMs);
}

TEST_F(WebHostTest, AKeyThatArrivedWhileTheProgramWorkedEndsTheNextWaitAtOnce) {
    pc.PollKey();
    host->PressKey(Key::Char('y'));
    EXPECT_TRUE(pc.WaitKeyPress(5.0));
    EXPECT_TRUE(Page().sleeps.empty());
    EXPECT_EQ(pc.ReadKey(), Key::Char('y'));
}

TEST_F(WebHostTest, APictureShowsTheBlinkPhaseOfTheProgramsClockAndF12CopiesIt) {
    pc.SetColour(16 + 14, 0);
    pc.Print("*");
    // Shortly before the blinking characters come back, counted from the program's start.
    const std::uint64_t phase = MsUntilBlinkToggle(0);
    Page().nowMs += static_cast<double>(2 * phase - 10);
    ASSERT_FALSE(BlinkVisibleAt(host->NowMs()));
    ASSERT_TRUE(BlinkVisibleAt(host->NowMs() + 20));
    Show();
    Page().Key("F12", "F12");
    ASSERT_EQ(Page().offers.size(), 1u);
    EXPECT_EQ(Page().offers[0].pixels, ScreenCopyPicture(RenderScreen(pc, false)).pixels);
}

TEST_F(WebHostTest, AWaitWithoutBlinkingPaintsOnlyWhenTheCanvasTakesAnotherSize) {
    // The page wakes the wait in the middle of a blink phase when the canvas changes size.
    Page().onSleep = [] {
        if (Page().sleeps.size() != 2) return;
        Page().canvasWidth = 900;
        Page().wakeAfterMs = 10;
    };
    pc.WaitKeyPress(1.0);
    ASSERT_EQ(Page().paints.size(), 2u);
    EXPECT_TRUE(Page().paints[1].clear);
    EXPECT_EQ(Page().paints[1].width, 900);
    EXPECT_DOUBLE_EQ(Page().paints[1].atMs, 20 + Page().sleeps[0] + 10)
        << "at once, not at the next blink";
}

TEST_F(WebHostTest, ADelayKeepsItsPaceInFramesAndShowsEachFrame) {
    // The screen changes while the program paces itself: each frame shows it.
    int column = 1;
    Page().onSleep = [&] {
        pc.Locate(1, column++);
        pc.Print("#");
    };
    pc.Delay(100);
    EXPECT_EQ(Page().sleeps, (std::vector<double>{16, 16, 16, 16, 16, 16, 4}));
    EXPECT_EQ(Page().paints.size(), 7u) << "the first picture and one after each frame's sleep";
    // A millisecond left is slept too.
    Page().sleeps.clear();
    pc.Delay(17);
    EXPECT_EQ(Page().sleeps, (std::vector<double>{16, 1}));
    // The time spent working counts against the next delay.
    Page().nowMs += 30;
    Page().sleeps.clear();
    pc.Delay(40);
    EXPECT_DOUBLE_EQ(Slept(), 10.0);
    // A key typed during a delay is in the PC's buffer when it ends: a program that drops what
    // was typed ahead drops it too.
    Page().onSleep = [] { Page().Key("x", "KeyX"); };
    pc.Delay(5);
    EXPECT_EQ(pc.pendingKeys(), 1u);
    pc.DiscardKeys();
    EXPECT_EQ(pc.PollKey(), std::nullopt);
    Page().onSleep = nullptr;
    // A delay far behind its pace starts afresh.
    Page().nowMs += 1000;
    Page().sleeps.clear();
    pc.Delay(10);
    EXPECT_DOUBLE_EQ(Slept(), 10.0);
}

TEST_F(WebHostTest, KeyEventsReachThePcAndThePageKeepsWhatMeansSomething) {
    EXPECT_TRUE(Page().Key("F2", "F2"));
    EXPECT_EQ(Page().wakes, 1);
    EXPECT_FALSE(Page().Key("Shift", "ShiftLeft"));
    EXPECT_EQ(Page().wakes, 1) << "no key, no waking";
    host->PressKey(Key::Scan(scan::kF3));
    EXPECT_EQ(Page().wakes, 2);
    EXPECT_EQ(pc.PollKey(), Key::Scan(scan::kF2));
    EXPECT_EQ(pc.PollKey(), Key::Scan(scan::kF3));
    EXPECT_EQ(pc.PollKey(), std::nullopt);

    EXPECT_TRUE(Page().Key("Enter", "Enter", false, true));
    EXPECT_EQ(Page().fullScreenToggles, 1);
    EXPECT_EQ(pc.PollKey(), std::nullopt);
}

TEST_F(WebHostTest, F12OffersTheScreenAsShownNumberedFromOne) {
    EXPECT_TRUE(Page().Key("F12", "F12"));
    EXPECT_TRUE(Page().offers.empty()) << "no screen before the program has shown one";
    pc.SetColour(16 + 14, 0);  // blinking, in the phase the page starts with: shown
    pc.Print("*");
    pc.PollKey();
    EXPECT_TRUE(Page().Key("F12", "F12"));
    EXPECT_TRUE(Page().Key("F12", "F12"));
    ASSERT_EQ(Page().offers.size(), 2u);
    const RgbImage copy = ScreenCopyPicture(RenderScreen(pc, true));
    EXPECT_EQ(Page().offers[0].kind, "copy");
    EXPECT_EQ(Page().offers[0].name, "curvarium-001.png");
    EXPECT_EQ(Page().offers[1].name, "curvarium-002.png");
    EXPECT_EQ(Page().offers[0].width, copy.width);
    EXPECT_EQ(Page().offers[0].height, copy.height);
    EXPECT_EQ(Page().offers[0].pixels, copy.pixels);
    EXPECT_NE(Page().offers[0].pixels, ScreenCopyPicture(RenderScreen(pc, false)).pixels);
    EXPECT_EQ(pc.PollKey(), std::nullopt);
}

TEST_F(WebHostTest, TheTextCellsAndTheModeAreThoseOfTheScreenLastSeen) {
    EXPECT_STREQ(host->TextCells(), "");
    EXPECT_TRUE(host->InTextMode());
    pc.Print(Cp437("Raíces"));
    pc.PollKey();
    EXPECT_EQ(host->TextCells(), TextShot(pc));
    EXPECT_TRUE(host->InTextMode());
    ASSERT_TRUE(pc.SetGraphicsMode(mode::kVga));
    EXPECT_FALSE(host->InTextMode());
}

TEST_F(WebHostTest, SoundAndSpeechGoToThePage) {
    pc.Beep();
    EXPECT_EQ(Page().beeps, 1);
    EXPECT_FALSE(pc.AudioGraphOn());
    Page().audioOn = true;
    EXPECT_TRUE(pc.AudioGraphOn());
    const std::vector<Tone> tones{{0, 50, 440, -1, Timbre::Sine}, {50, 5, 880, 0.5, Timbre::Tick}};
    pc.PlayTones(tones);
    ASSERT_EQ(Page().tones.size(), 1u);
    EXPECT_EQ(Page().tones[0], (std::vector<double>{0, 50, 440, -1, 0, 50, 5, 880, 0.5, 2}));
    pc.StopTones();
    EXPECT_EQ(Page().stops, 1);
    pc.Announce("f(x) = 2·x");
    EXPECT_EQ(Page().announced, std::vector<std::string>{"f(x) = 2·x"});
}

}  // namespace
}  // namespace curvarium
