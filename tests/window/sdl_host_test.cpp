// The window backend, run with SDL's dummy video and audio drivers (no display needed).

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "environment_setting.h"
#include "file_faults.h"
#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"
#include "platform/pc/render.h"
#include "platform/pc/tone.h"
#include "platform/picture/picture_scaler.h"
#include "platform/sdl/sdl_host.h"
#include "png_reference.h"
#include "scratch_folder.h"

namespace curvarium {
namespace {

// A key pressed in the window, as SDL would queue it.
void PushKeyEvent(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
}

// What the window's surface holds now, without drawing it again.
RgbImage SurfaceNow(SDL_Window* window) {
    RgbImage image;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return image;
    image.width = surface->w;
    image.height = surface->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    SDL_ConvertPixels(image.width, image.height, surface->format->format, surface->pixels,
                      surface->pitch, SDL_PIXELFORMAT_RGB888, image.pixels.data(), image.width * 4);
    for (auto& p : image.pixels) p &= 0xFFFFFF;
    return image;
}

// The host's window: the only one there is.
SDL_Window* OnlyWindow() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    return window;
}

class SdlHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        SdlHostOptions options;
        options.windowWidth = 1000;  // wider than 4:3: bars left and right
        options.windowHeight = 600;
        host = CreateSdlHost(error, options);
        ASSERT_TRUE(host) << error;
        pc.AttachHost(host.get());
    }

    // Pushes an SDL event as if the window system had delivered it.
    static void PushTextEvent(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }

    Pc pc;
    std::unique_ptr<SdlHost> host;
};

TEST_F(SdlHostTest, WaitShowsTheScreenAtOnceAndReturnsAtTheDeadline) {
    pc.SetColour(15, 1);
    pc.Locate(1, 1);
    pc.Print(Cp437("Raíces ±∞"));
    EXPECT_EQ(host->framesPresented(), 0u);
    std::uint64_t before = host->NowMs();
    host->Wait(pc, before + 30);
    EXPECT_GE(host->NowMs(), before + 30);
    EXPECT_EQ(host->framesPresented(), 1u);
    EXPECT_EQ(pc.pendingKeys(), 0u);
}

TEST_F(SdlHostTest, PictureIsLetterboxedAtFourToThree) {
    pc.SetColour(15, 1);  // white on blue
    pc.ClearScreen();
    RgbImage shot = host->CaptureWindow(pc);
    ASSERT_EQ(shot.width, 1000);
    ASSERT_EQ(shot.height, 600);
    auto at = [&](int x, int y) {
        return shot.pixels[static_cast<std::size_t>(y) * 1000 + static_cast<std::size_t>(x)];
    };
    // 600 rows high makes the picture 800 wide, centred: bars of 100 columns each side.
    EXPECT_EQ(at(50, 300), 0x000000u);
    EXPECT_EQ(at(950, 300), 0x000000u);
    EXPECT_EQ(at(99, 0), 0x000000u);
    EXPECT_EQ(at(900, 599), 0x000000u);
    EXPECT_EQ(at(100, 0), PaletteColour(1));
    EXPECT_EQ(at(500, 300), PaletteColour(1));
    EXPECT_EQ(at(899, 599), PaletteColour(1));
}

TEST_F(SdlHostTest, GraphicsModesAreShownToo) {
    ASSERT_TRUE(pc.SetGraphicsMode(mode::kVga));
    pc.DrawLine(0, 240, 639, 240, 14);
    RgbImage shot = host->CaptureWindow(pc);
    ASSERT_EQ(shot.width, 1000);
    // Row 240 of 480 lands in the middle of the 600-row window.
    bool yellow = false;
    for (int y = 295; y <= 305; ++y)
        yellow |= shot.pixels[static_cast<std::size_t>(y) * 1000 + 500] == PaletteColour(14);
    EXPECT_TRUE(yellow);
}

TEST_F(SdlHostTest, KeysArriveAsThePcsCodes) {
    PushTextEvent("ñ");
    PushTextEvent("A€");  // the euro sign has no code page 437 character
    PushKeyEvent(SDLK_F1);
    PushKeyEvent(SDLK_d, KMOD_LCTRL);
    PushKeyEvent(SDLK_RETURN);
    host->Poll(pc);
    ASSERT_EQ(pc.pendingKeys(), 5u);
    EXPECT_EQ(pc.PollKey(), Key::Char(0xA4));
    EXPECT_EQ(pc.PollKey(), Key::Char('A'));
    EXPECT_EQ(pc.PollKey(), Key::Scan(scan::kF1));
    EXPECT_EQ(pc.PollKey(), Key::Char(ch::kCtrlD));
    EXPECT_EQ(pc.PollKey(), Key::Char(ch::kReturn));
}

// A key that comes while the wait sleeps wakes it, and is the PC's.
TEST_F(SdlHostTest, AKeyDuringAWaitEndsIt) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    const SDL_TimerID timer = SDL_AddTimer(
        50,
        [](Uint32, void*) -> Uint32 {
            PushKeyEvent(SDLK_ESCAPE);
            return 0;
        },
        nullptr);
    ASSERT_NE(timer, 0);
    const std::uint64_t before = host->NowMs();
    host->Wait(pc, before + 5000);
    EXPECT_LT(host->NowMs(), before + 5000);
    EXPECT_EQ(pc.PollKey(), Key::Char(ch::kEsc));
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST_F(SdlHostTest, WaitEndsOnAKeyBeforeTheDeadline) {
    PushKeyEvent(SDLK_ESCAPE);
    std::uint64_t before = host->NowMs();
    host->Wait(pc, before + 5000);
    EXPECT_LT(host->NowMs(), before + 5000);
    EXPECT_EQ(pc.PollKey(), Key::Char(ch::kEsc));
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    try {
        host->Poll(pc);
        FAIL() << "the run did not end";
    } catch (const RunEnded& end) {
        EXPECT_EQ(end.exitCode(), 0);
    }
}

TEST_F(SdlHostTest, ClosingByTheWindowsOwnButtonEndsTheRun) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_THROW(host->Poll(pc), RunEnded);
}

// What a 1280x960 window shows of the screen draw makes, at its first frame (empty when the
// window cannot be opened).
RgbImage FirstFrameAtTwiceVga(const std::function<void(Pc&)>& draw) {
    std::string error;
    SdlHostOptions options;
    options.windowWidth = 1280;
    options.windowHeight = 960;
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    if (!host) {
        ADD_FAILURE() << error;
        return {};
    }
    Pc pc;
    pc.AttachHost(host.get());
    draw(pc);
    host->Wait(pc, host->NowMs() + 20);
    return SurfaceNow(OnlyWindow());
}

// At twice the picture's size each of its pixels is a square of four, the first column too.
TEST(SdlHostWindow, AtTwiceThePicturesSizeItFillsTheWindowToItsEdges) {
    const RgbImage shown = FirstFrameAtTwiceVga([](Pc& pc) {
        ASSERT_TRUE(pc.SetGraphicsMode(mode::kVga));
        pc.DrawLine(0, 0, 0, 479, 14);
    });
    ASSERT_EQ(shown.width, 1280);
    for (int x : {0, 1})
        EXPECT_EQ(shown.pixels[480 * 1280 + static_cast<std::size_t>(x)], PaletteColour(14)) << x;
    EXPECT_EQ(shown.pixels[480 * 1280 + 2], PaletteColour(0));
}

// A change of mode that moves the picture in the window (a 320-wide picture fits this window
// at a whole multiple, the 720-wide text screen does not) draws it all again, bars included.
TEST(SdlHostWindow, AModeThatMovesThePictureIsDrawnWhole) {
    int width = 0, height = 0;
    for (int h = 480; h < 1000 && !width; ++h)
        for (int w = h; w < 2 * h && !width; w += 7)
            if (!(PictureRect(w, h, 720) == PictureRect(w, h, 320))) width = w, height = h;
    ASSERT_NE(width, 0);
    std::string error;
    SdlHostOptions options;
    options.windowWidth = width;
    options.windowHeight = height;
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    ASSERT_TRUE(host) << error;
    Pc pc;
    pc.AttachHost(host.get());
    pc.SetColour(15, 1);
    pc.ClearScreen();
    host->Wait(pc, host->NowMs() + 20);
    ASSERT_TRUE(pc.SetGraphicsMode(mode::kCga320));
    host->Wait(pc, host->NowMs() + 20);
    EXPECT_TRUE(SurfaceNow(OnlyWindow()).pixels == host->CaptureWindow(pc).pixels)
        << width << " x " << height;
}

// A window resized before its event has come is drawn whole on its new surface all the same.
TEST_F(SdlHostTest, AResizeIsDrawnWholeBeforeItsEventComes) {
    SDL_Window* window = OnlyWindow();
    ASSERT_TRUE(window);
    pc.SetColour(15, 1);
    pc.ClearScreen();
    host->Wait(pc, host->NowMs() + 20);
    // One pixel more each way leaves the picture where it was: only the surface is new.
    for (const auto& [width, height] : {std::pair(1001, 600), std::pair(1001, 601)}) {
        SDL_SetWindowSize(window, width, height);
        SDL_FlushEvent(SDL_WINDOWEVENT);
        SDL_Delay(20);  // a frame is due
        host->Poll(pc);
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_TRUE(surface);
        ASSERT_EQ(surface->w, width);
        ASSERT_EQ(surface->format->BytesPerPixel, 4);
        const auto* row =
            static_cast<const std::uint8_t*>(surface->pixels) +
            static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(surface->pitch);
        Uint32 pixel;
        std::memcpy(&pixel, row + static_cast<std::size_t>(width / 2) * 4, 4);
        Uint8 r, g, b;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        EXPECT_EQ((std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b, PaletteColour(1))
            << width << " x " << height;
    }
}

// Only what changes is drawn again, a notice coming and going included: what the window then
// shows is what drawing it all again would show.
TEST(SdlHostWindow, WhatChangesIsDrawnWhereItChanged) {
    std::string error;
    SdlHostOptions options;
    options.windowWidth = 1000;  // bars left and right
    options.windowHeight = 600;
    options.noticeMs = 100;
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    ASSERT_TRUE(host) << error;
    SDL_Window* window = OnlyWindow();
    ASSERT_TRUE(window);
    Pc pc;
    pc.AttachHost(host.get());
    pc.SetColour(15, 1);
    pc.ClearScreen();
    host->Wait(pc, host->NowMs() + 20);
    const auto shownAfter = [&](const char* step, std::uint32_t waitMs) {
        SDL_Delay(waitMs);  // a frame is due
        host->Poll(pc);
        const RgbImage shown = SurfaceNow(window);
        const RgbImage whole = host->CaptureWindow(pc);
        EXPECT_EQ(shown.width, whole.width) << step;
        EXPECT_TRUE(shown.pixels == whole.pixels) << step;
    };
    pc.Locate(12, 50);
    pc.SetColour(14, 4);
    pc.Print("x = 2,5");
    shownAfter("a change in the middle", 20);
    host->ShowNotice("Informe guardado");
    shownAfter("a notice", 20);
    pc.Locate(1, 70);
    pc.Print("F(x)");
    shownAfter("a change above the notice", 20);
    shownAfter("the notice gone", 150);
    EXPECT_EQ(host->notice(), "");

    // A notice that ends while the program waits goes at its time, not at the next blink.
    host->ShowNotice("Informe enviado");
    host->Wait(pc, host->NowMs() + 30);
    host->Wait(pc, host->NowMs() + 110);
    EXPECT_EQ(host->notice(), "");
    EXPECT_TRUE(SurfaceNow(window).pixels == host->CaptureWindow(pc).pixels);
}

// A capture draws the whole picture again, whatever the window's surface held.
TEST_F(SdlHostTest, ACaptureDrawsTheWholePictureAgain) {
    pc.SetColour(15, 1);
    pc.ClearScreen();
    host->Wait(pc, host->NowMs() + 20);
    SDL_Surface* surface = SDL_GetWindowSurface(OnlyWindow());
    ASSERT_TRUE(surface);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    const RgbImage shot = host->CaptureWindow(pc);
    EXPECT_EQ(shot.pixels[300 * 1000 + 500], PaletteColour(1));
    EXPECT_EQ(shot.pixels[300 * 1000 + 50], 0x000000u);
}

// The reason a window cannot be had, in SDL's words.
TEST(SdlHostWindow, AWindowTooLargeIsRefusedWithTheReason) {
    std::string error;
    SdlHostOptions options;
    options.windowWidth = 20000;
    options.windowHeight = 20000;
    EXPECT_FALSE(CreateSdlHost(error, options));
    EXPECT_EQ(error, "cannot create the window: Window is too large.");
}

// A window whose picture the memory cannot hold is refused with the reason, in SDL's words: the
// largest SDL makes takes a gigabyte, more than this process is then let have.
TEST(SdlHostWindow, AWindowWithoutMemoryForItsPictureIsRefusedWithTheReason) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the program where memory runs out";
#endif
    std::string error;
    SdlHostOptions options;
    options.windowWidth = 16384;
    options.windowHeight = 16384;
    std::size_t usedKb = 0;
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0) usedKb = std::stoul(line.substr(7));
    }
    ASSERT_GT(usedKb, 0u);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    rlimit low = old;
    low.rlim_cur = static_cast<rlim_t>(usedKb + 256 * 1024) * 1024;
    if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur < low.rlim_cur) GTEST_SKIP();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &low), 0);
    const bool opened = CreateSdlHost(error, options) != nullptr;
    setrlimit(RLIMIT_AS, &old);
    EXPECT_FALSE(opened);
    EXPECT_EQ(error, "cannot draw in the window: Out of memory");
}

// However large the window, its picture is drawn whole at the first frame: at twice the VGA
// size and more each pixel of the screen covers whole pixels of the window, the top row too.
TEST(SdlHostWindow, TheFirstFrameDrawsThePictureWholeAtAnySize) {
    const RgbImage shown = FirstFrameAtTwiceVga([](Pc& pc) {
        pc.SetColour(15, 1);
        pc.ClearScreen();
    });
    ASSERT_EQ(shown.width, 1280);
    EXPECT_EQ(shown.pixels[0], PaletteColour(1));
    EXPECT_EQ(shown.pixels[480 * 1280 + 1279], PaletteColour(1));
}

// The picture goes straight to an X server's window; other drivers keep SDL's own way to it.
TEST(SdlHostWindow, LeavesSdlsFramebufferAloneOffX11) {
    std::string error;
    std::unique_ptr<SdlHost> host = CreateSdlHost(error);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);
}

// Alt+Enter switches to the whole screen and back; the repeats of a held key do not switch it to
// and fro.
TEST_F(SdlHostTest, AltEnterSwitchesFullScreenOnAndOff) {
    SDL_Window* window = OnlyWindow();
    ASSERT_TRUE(window);
    const auto fullScreen = [&] {
        host->Poll(pc);
        return SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    EXPECT_EQ(fullScreen(), 0u);
    PushKeyEvent(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(fullScreen(), static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_EQ(host->CaptureWindow(pc).width, 1024) << "the dummy screen's width";
    PushKeyEvent(SDLK_RETURN, KMOD_LALT, 1);
    EXPECT_EQ(fullScreen(), static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    PushKeyEvent(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(fullScreen(), 0u);
    EXPECT_EQ(pc.pendingKeys(), 0u);
}

// The window's sound: a beep, and the audio graph's tones until they are stopped.
TEST_F(SdlHostTest, BeepsAndPlaysTonesUntilStopped) {
    EXPECT_FALSE(host->soundPlaying());
    host->PlayTones(pc, std::vector<Tone>{{0, 60000, 440, 0, Timbre::Sine}});
    EXPECT_TRUE(host->soundPlaying());
    host->StopTones(pc);
    EXPECT_FALSE(host->soundPlaying());
    host->Beep(pc);
    EXPECT_TRUE(host->soundPlaying());
}

// A note in the title stays for its while, then the title reads as before.
TEST(SdlHostWindow, ANoteInTheTitleStaysForItsWhile) {
    std::string error;
    SdlHostOptions options;
    options.titleNoteMs = 100;
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    ASSERT_TRUE(host) << error;
    Pc pc;
    pc.AttachHost(host.get());
    host->ShowNote("pantalla copiada");
    host->Poll(pc);
    EXPECT_EQ(host->windowTitle(), "CURVARIUM - pantalla copiada");
    host->Wait(pc, host->NowMs() + 300);
    EXPECT_EQ(host->windowTitle(), "CURVARIUM");
}

// An unchanged screen is not drawn again, unless the window system says the window needs it
// (uncovered, resized, restored).
TEST_F(SdlHostTest, AnExposedWindowIsRedrawn) {
    pc.Print("still");
    host->Wait(pc, host->NowMs() + 20);
    const std::uint64_t shown = host->framesPresented();
    host->Poll(pc);
    SDL_Delay(20);
    host->Poll(pc);
    EXPECT_EQ(host->framesPresented(), shown) << "nothing changed, nothing drawn";
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    host->Poll(pc);
    EXPECT_EQ(host->framesPresented(), shown + 1);
}

// The window's first size: as asked, else the largest 4:3 size that fits the screen (SDL's dummy
// screen is 1024 x 768), never smaller than half the VGA picture.
TEST(SdlHostWindow, OpensAtTheSizeAskedOrOneThatFitsTheScreen) {
    struct Case {
        int width, height, shownWidth, shownHeight;
    };
    for (const Case& c : {Case{500, 375, 500, 375}, Case{0, 0, 800, 600}, Case{1000, 0, 800, 600},
                          Case{0, 600, 800, 600}, Case{1, 1, 320, 240}}) {
        std::string error;
        SdlHostOptions options;
        options.windowWidth = c.width;
        options.windowHeight = c.height;
        std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
        ASSERT_TRUE(host) << error;
        Pc pc;
        pc.AttachHost(host.get());
        const RgbImage shot = host->CaptureWindow(pc);
        EXPECT_EQ(shot.width, c.shownWidth) << c.width << " x " << c.height;
        EXPECT_EQ(shot.height, c.shownHeight) << c.width << " x " << c.height;
    }
}

// The window's class is given to SDL only while it starts: programs started from the window (the
// F10 shell) do not inherit it.
TEST(SdlHostWindow, TheWindowClassIsNotLeftInTheEnvironment) {
    testing::EnvironmentSetting x11("SDL_VIDEO_X11_WMCLASS", nullptr);
    testing::EnvironmentSetting wayland("SDL_VIDEO_WAYLAND_WMCLASS", nullptr);
    std::string error;
    SdlHostOptions options;
    options.windowClass = "org.example.curvarium";
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr);
    EXPECT_EQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), nullptr);
}

// The window is the program's only use of SDL: closing it stops all of SDL.
TEST(SdlHostWindow, ClosingTheWindowStopsSdl) {
    {
        std::string error;
        std::unique_ptr<SdlHost> host = CreateSdlHost(error);
        ASSERT_TRUE(host) << error;
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

// Opens the window in a child process with these settings and tells whether it opened and what
// went wrong. SDL's X11 and Wayland drivers keep what they allocated when they fail to reach a
// display (and unload their libraries, so no suppression can name them); the child ends with
// _exit, so the leak check never counts their leftovers as the program's.
struct Opening {
    bool opened = false;
    std::string error;
};
Opening OpenInAChild(const char* driver, const char* display, const char* wayland) {
    int channel[2];
    if (pipe(channel) != 0) return {false, "no pipe"};
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        testing::EnvironmentSetting video("SDL_VIDEODRIVER", driver);
        testing::EnvironmentSetting x("DISPLAY", display);
        testing::EnvironmentSetting w("WAYLAND_DISPLAY", wayland);
        std::string error;
        const bool opened = CreateSdlHost(error) != nullptr;
        const std::string said = (opened ? "1" : "0") + error;
        const bool written =
            write(channel[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (said.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {false, "no answer"};
    return {said[0] == '1', said.substr(1)};
}

// Where no display answers SDL falls back to a driver that draws nowhere; the window refuses it
// unless it was asked for by name, and says why, naming the variables where neither is set.
TEST(SdlHostWindow, WithoutADisplaySaysWhy) {
    struct Case {
        const char* driver;
        const char* display;
        const char* wayland;
        std::string error;  // empty: the window opens
    };
    const std::string unset = " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    for (const Case& c : {
             Case{nullptr, nullptr, nullptr, "no display" + unset},
             Case{nullptr, ":4711", nullptr, "no display could be opened"},
             Case{nullptr, nullptr, "curvarium-no-such-display", "no display could be opened"},
             Case{"offscreen", nullptr, nullptr, ""},
             // SDL's own reason where it cannot start at all.
             Case{"no-such-driver", nullptr, nullptr, "no-such-driver not available" + unset},
             Case{"no-such-driver", ":4711", nullptr, "no-such-driver not available"},
         }) {
        const Opening opening = OpenInAChild(c.driver, c.display, c.wayland);
        const std::string name = std::string(c.driver ? c.driver : "-") + " " +
                                 (c.display ? c.display : "-") + " " +
                                 (c.wayland ? c.wayland : "-");
        EXPECT_EQ(opening.opened, c.error.empty()) << name;
        EXPECT_EQ(opening.error, c.error) << name;
    }
}

TEST_F(SdlHostTest, ClosingTheWindowEndsAWaitWithoutDeadline) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(host->Wait(pc, std::nullopt), RunEnded);
}

// Polling the keyboard in a tight loop must not present a frame each time: at most one per
// frame interval, plus the first.
TEST_F(SdlHostTest, PollingPresentsAtMostSixtyFramesASecond) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) {
        pc.Locate(1, 1);
        pc.Print(std::to_string(i));  // the screen changes at every poll
        host->Poll(pc);
    }
    auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - start)
                         .count();
    EXPECT_LE(host->framesPresented(), static_cast<std::uint64_t>(elapsedMs / 16 + 2));
}

// Waiting costs nothing while nothing on the screen changes: a still screen is shown once, a
// blinking one once more at each blink phase (about 4.4 times a second), never more often.
TEST_F(SdlHostTest, AWaitPresentsOnlyWhenTheScreenChanges) {
    pc.SetColour(15, 1);
    pc.Locate(1, 1);
    pc.Print("still");
    std::uint64_t before = host->framesPresented();
    host->Wait(pc, host->NowMs() + 700);
    EXPECT_EQ(host->framesPresented() - before, 1u);

    pc.SetColour(20, 3);  // red, blinking
    pc.Print("STOP");
    before = host->framesPresented();
    const std::uint64_t start = host->NowMs();
    host->Wait(pc, start + 700);
    const std::uint64_t phases = (host->NowMs() - start) * 70 / 16000 + 2;
    EXPECT_GE(host->framesPresented() - before, 3u);
    EXPECT_LE(host->framesPresented() - before, phases);
}

// A delay sleeps: the processor is given back for its length, not kept busy asking the time.
TEST_F(SdlHostTest, ADelaySleeps) {
    timespec before{}, after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    host->Delay(pc, 300);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const double busyMs = static_cast<double>(after.tv_sec - before.tv_sec) * 1000.0 +
                          static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e6;
    EXPECT_LT(busyMs, 100.0);
}

// What the window is handed, as SDL's dummy driver keeps it (a picture of the whole window at each
// update): a change drawn in part reaches it too, and the window then shows what was drawn.
TEST_F(SdlHostTest, EveryChangeDrawnReachesTheWindow) {
    const std::filesystem::path folder = testing::MakeScratchFolder("curvarium-frames");
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::optional<testing::EnvironmentSetting> save;
    save.emplace("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1");
    const auto frames = [&] {
        std::vector<std::filesystem::path> saved;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            saved.push_back(entry.path());
        std::sort(saved.begin(), saved.end());
        return saved;
    };
    pc.SetColour(15, 1);
    pc.ClearScreen();
    host->Wait(pc, host->NowMs() + 20);
    const std::size_t whole = frames().size();
    pc.Locate(12, 40);
    pc.Print("X");
    host->Wait(pc, host->NowMs() + 20);
    save.reset();
    std::filesystem::current_path(was);
    const std::vector<std::filesystem::path> saved = frames();
    ASSERT_GE(whole, 1u);
    ASSERT_EQ(saved.size(), whole + 1) << "one update for the change";
    SDL_Surface* last = SDL_LoadBMP(saved.back().c_str());
    ASSERT_TRUE(last) << SDL_GetError();
    RgbImage handed;
    handed.width = last->w;
    handed.height = last->h;
    handed.pixels.resize(static_cast<std::size_t>(last->w) * static_cast<std::size_t>(last->h));
    SDL_ConvertPixels(last->w, last->h, last->format->format, last->pixels, last->pitch,
                      SDL_PIXELFORMAT_RGB888, handed.pixels.data(), last->w * 4);
    SDL_FreeSurface(last);
    for (auto& p : handed.pixels) p &= 0xFFFFFF;
    EXPECT_TRUE(handed.pixels == SurfaceNow(OnlyWindow()).pixels);
    std::filesystem::remove_all(folder);
}

// What the program draws shows while it pauses: a delay presents the frames that fall due.
TEST_F(SdlHostTest, ADelayShowsWhatWasDrawn) {
    pc.Print("antes");
    host->Wait(pc, host->NowMs() + 20);
    const std::uint64_t shown = host->framesPresented();
    pc.Print("durante");
    host->Delay(pc, 100);
    EXPECT_GT(host->framesPresented(), shown);
}

// Many small delays add up to the time asked for, fractions included.
TEST_F(SdlHostTest, DelaysAccumulateFractionsOfAMillisecond) {
    std::uint64_t before = host->NowMs();
    for (int i = 0; i < 200; ++i) host->Delay(pc, 0.25);
    EXPECT_GE(host->NowMs() - before, 45u);
}

// F12 writes the screen as shown, 4:3 at the window's usual size (VGA doubled), to the next free
// numbered file, never over an earlier one, and the PC sees no key.
TEST(SdlHostScreenCopy, F12WritesNumberedPngsAndTypesNothing) {
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("f12-copies-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "curvarium-001.png") << "an earlier copy"; }
    std::string error;
    SdlHostOptions options;
    options.windowWidth = 500;
    options.windowHeight = 375;
    options.screenCopyFolder = folder.string();
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    ASSERT_TRUE(host) << error;
    Pc pc;
    pc.AttachHost(host.get());
    ASSERT_TRUE(pc.SetGraphicsMode(mode::kVga));
    pc.DrawLine(0, 240, 639, 240, 14);

    for (int i = 0; i < 2; ++i) {
        PushKeyEvent(SDLK_F12);
        host->Poll(pc);
    }
    // Neither a held F12's repeats nor another key that is no PC key copy anything.
    for (const auto& [sym, repeat] : {std::pair(SDLK_F12, 1), std::pair(SDLK_F11, 0)}) {
        PushKeyEvent(sym, KMOD_NONE, static_cast<Uint8>(repeat));
        host->Poll(pc);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "curvarium-004.png"));
    EXPECT_EQ(pc.pendingKeys(), 0u);
    std::ifstream earlier(folder / "curvarium-001.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "an earlier copy");
    for (const char* name : {"curvarium-002.png", "curvarium-003.png"}) {
        std::optional<RgbImage> copy = testing::ReadReferencePng((folder / name).string());
        ASSERT_TRUE(copy) << name;
        EXPECT_EQ(copy->width, 1280);
        EXPECT_EQ(copy->height, 960);
        for (std::size_t row : {480u, 481u})
            EXPECT_EQ(copy->pixels[row * 1280 + 35], PaletteColour(14));
        EXPECT_EQ(copy->pixels[479 * 1280 + 35], PaletteColour(0));
    }
    EXPECT_EQ(
        host->windowTitle(),
        "CURVARIUM - pantalla copiada en " +
            (std::filesystem::absolute(folder).lexically_normal() / "curvarium-003.png").string());
    std::filesystem::remove_all(folder);
}

// F12 pressed before the first frame copies blinking text as a first frame shows it: lit.
TEST(SdlHostScreenCopy, BlinkingTextIsCopiedLitBeforeTheFirstFrame) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("f12-blink-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string error;
    SdlHostOptions options;
    options.screenCopyFolder = folder.string();
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    ASSERT_TRUE(host) << error;
    Pc pc;
    pc.AttachHost(host.get());
    pc.SetColour(20, 3);  // red, blinking, on cyan
    pc.Print("STOP");
    PushKeyEvent(SDLK_F12);
    host->Poll(pc);
    const std::optional<RgbImage> copy =
        testing::ReadReferencePng((folder / "curvarium-001.png").string());
    ASSERT_TRUE(copy);
    EXPECT_NE(std::count(copy->pixels.begin(), copy->pixels.end(), PaletteColour(4)), 0);
    std::filesystem::remove_all(folder);
}

// A copy that cannot be written says where it should have gone and why, in the title and in one
// line on the standard error.
TEST(SdlHostScreenCopy, ACopyThatCannotBeWrittenNamesThePathAndTheReason) {
    const std::filesystem::path folder =
        std::filesystem::absolute(::testing::TempDir()).lexically_normal() /
        ("f12-nowhere-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::string error;
    SdlHostOptions options;
    options.screenCopyFolder = folder.string();
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    ASSERT_TRUE(host) << error;
    Pc pc;
    pc.AttachHost(host.get());
    PushKeyEvent(SDLK_F12);
    ::testing::internal::CaptureStderr();
    host->Poll(pc);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    const std::string path = (folder / "curvarium-001.png").string();
    EXPECT_EQ(host->windowTitle(), "CURVARIUM - no se pudo guardar la pantalla en " + path +
                                       ": No such file or directory");
    EXPECT_EQ(stderrText,
              "curvarium: cannot write the screen copy " + path + ": No such file or directory\n");
}

// Presses F12 once in a window whose copies go to folder (empty: the current folder), written
// with calls; what the title and the standard error then say.
struct F12Said {
    std::string title;
    std::string errors;
};
F12Said PressF12(const std::string& folder, const FileCalls& calls = SystemFileCalls()) {
    std::string error;
    SdlHostOptions options;
    options.screenCopyFolder = folder;
    options.files = calls;
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    EXPECT_TRUE(host) << error;
    if (!host) return {};
    Pc pc;
    pc.AttachHost(host.get());
    PushKeyEvent(SDLK_F12);
    ::testing::internal::CaptureStderr();
    host->Poll(pc);
    F12Said said;
    said.errors = ::testing::internal::GetCapturedStderr();
    said.title = host->windowTitle();
    return said;
}

// Each write and the close of the picture failing in turn: the title and the standard error
// say the full path and the reason, nothing is left, and the next F12 makes the picture whole.
TEST(SdlHostScreenCopy, EachWriteAndCloseFailingInTurnLeavesNoPictureAndSaysWhy) {
    const std::filesystem::path folder =
        std::filesystem::absolute(::testing::TempDir()).lexically_normal() /
        ("f12-faults-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "curvarium-001.png").string();
    for (const int fault : {EIO, ENOSPC, EFBIG}) {
        for (int failAt = 1;; ++failAt) {
            auto plan = std::make_shared<testing::FileFaultPlan>();
            plan->failAt = failAt;
            plan->error = fault;
            const F12Said said = PressF12(folder.string(), testing::FailingFileCalls(plan));
            if (!plan->met()) {
                EXPECT_EQ(said.title, "CURVARIUM - pantalla copiada en " + path);
                std::filesystem::remove(path);
                break;
            }
            const std::string reason = std::strerror(fault);
            EXPECT_EQ(said.title,
                      "CURVARIUM - no se pudo guardar la pantalla en " + path + ": " + reason);
            EXPECT_EQ(said.errors,
                      "curvarium: cannot write the screen copy " + path + ": " + reason + "\n");
            EXPECT_TRUE(std::filesystem::is_empty(folder)) << failAt;
        }
    }
    std::filesystem::remove_all(folder);
}

// In a folder removed while the program runs, the title names the full path that was tried.
TEST(SdlHostScreenCopy, InARemovedFolderTheFullPathTriedIsNamed) {
    const std::filesystem::path folder =
        std::filesystem::absolute(::testing::TempDir()).lexically_normal() /
        ("f12-removed-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::filesystem::remove(folder);
    const F12Said said = PressF12("");
    std::filesystem::current_path(before);
    const std::string path = (folder / "curvarium-001.png").string();
    EXPECT_EQ(said.title, "CURVARIUM - no se pudo guardar la pantalla en " + path +
                              ": No such file or directory");
}

TEST_F(SdlHostTest, BeepingWithoutASoundCardIsHarmless) {
    host->Beep(pc);
    host->Beep(pc);
    host->Poll(pc);
}

}  // namespace
}  // namespace curvarium
