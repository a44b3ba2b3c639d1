#include "platform/sdl/sdl_host.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/numbered_file.h"
#include "platform/pc/pace_deadline.h"
#include "platform/pc/pc.h"
#include "platform/picture/notice_overlay.h"
#include "platform/picture/picture_scaler.h"
#include "platform/picture/png_writer.h"
#include "platform/picture/screen_copy.h"
#include "platform/picture/window_layout.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/sdl_beeper.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/span_in_window.h"
#include "platform/sdl/wait_sleep.h"
#include "platform/sdl/window_size.h"

namespace curvarium {
namespace {

// The window's first size where the display does not tell its own.
constexpr int kUnknownScreenWidth = 960;
constexpr int kUnknownScreenHeight = 720;
// The smallest window: half the VGA picture.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;
// Sleeps inside a pacing delay are cut into slices this long so that the window stays alive.
constexpr Uint32 kMaxSleepSliceMs = 8;

// Runs use on the surface's pixels, locked for it where SDL says they must be; false when they
// cannot be had.
template <typename Use>
bool WithPixels(SDL_Surface* surface, Use use) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    use();
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

class SdlWindowHost final : public SdlHost {
  public:
    ~SdlWindowHost() override;

    bool Open(const SdlHostOptions& options, std::string& error);

    void Poll(Pc& pc) override;
    void Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) override;
    std::uint64_t NowMs() override { return SDL_GetTicks64() - startTicks_; }
    void Beep(Pc&) override {
        if (beeper_) beeper_->Beep();
    }
    void Delay(Pc& pc, double ms) override;
    bool AudioGraphOn() override { return audioGraph_; }
    void PlayTones(Pc&, std::span<const Tone> tones) override {
        if (beeper_) beeper_->PlayTones(tones);
    }
    void StopTones(Pc&) override {
        if (beeper_) beeper_->StopTones();
    }
    void Announce(Pc&, std::string_view utf8) override {
        ShowTitleNote("escuchando " + std::string(utf8));
    }

    std::uint64_t framesPresented() const override { return frames_; }
    RgbImage CaptureWindow(const Pc& pc) override;
    std::string windowTitle() const override { return SDL_GetWindowTitle(window_); }
    void ShowNote(const std::string& note) override { ShowTitleNote(note); }
    void ShowNotice(const std::string& utf8) override;
    std::string notice() const override { return notice_; }
    bool soundPlaying() override { return beeper_ && beeper_->playing(); }

  private:
    double PreciseNowMs() const;
    // Takes every pending event; throws RunEnded when the window was closed.
    void PumpEvents(Pc& pc);
    void HandleEvent(Pc& pc, const SDL_Event& event);
    // Presents when a frame is due (at most at the display's rate) or the window needs it.
    void PresentIfDue(Pc& pc);
    // Renders the screen and shows whatever changed in it since the last frame.
    void Present(const Pc& pc);
    // Scales the changed part of image into the window's surface and shows it; false when
    // nothing needed showing.
    bool Compose(const RgbImage& image);
    void ToggleFullScreen();
    // F12: the screen as shown, as the next free curvarium-NNN.png in the current folder; the
    // title says where it went, or where it could not go and why (also on the standard error).
    void SaveScreenCopy(const Pc& pc);
    void ShowTitleNote(const std::string& note);
    void RestoreTitleWhenDue();
    // Takes the notice away once its time is up; whether one is to be shown.
    bool NoticeShown();

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlBeeper> beeper_;
    std::string screenCopyFolder_;
    FileCalls files_;
    bool audioGraph_ = false;
    std::string notice_;  // shown over the bottom of the picture until noticeEndsAtMs_
    std::uint64_t noticeEndsAtMs_ = 0;
    std::uint64_t noticeMs_ = kNoticeMs;
    std::uint64_t titleNoteMs_ = kTitleNoteMs;

    PictureScaler scaler_;
    std::vector<std::uint32_t> picture_;  // the screen scaled to pictureRect_
    WindowRect pictureRect_;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;

    std::uint64_t startTicks_ = 0;
    std::uint64_t lastPresentMs_ = 0;
    std::uint64_t frameIntervalMs_ = 0;  // set when the window opens
    std::uint64_t frames_ = 0;
    std::optional<std::uint64_t> titleResetAtMs_;
    RgbImage shown_;  // the screen as last presented
    bool shownBlink_ = true;
    bool redrawNeeded_ = true;
    bool closed_ = false;
    PaceDeadline pace_;
};

SdlWindowHost::~SdlWindowHost() {
    beeper_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_Quit();
}

// SDL takes the window's class from these variables when its video starts. They are set only for
// that moment, so that programs started from the F10 shell do not inherit them.
class WindowClassSetting {
  public:
    explicit WindowClassSetting(const std::string& windowClass) {
        if (windowClass.empty()) return;
        for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
            if (std::getenv(name)) continue;
            setenv(name, windowClass.c_str(), 1);
            set_.push_back(name);
        }
    }
    ~WindowClassSetting() {
        for (const char* name : set_) unsetenv(name);
    }
    WindowClassSetting(const WindowClassSetting&) = delete;
    WindowClassSetting& operator=(const WindowClassSetting&) = delete;

  private:
    std::vector<const char*> set_;
};

bool SdlWindowHost::Open(const SdlHostOptions& options, std::string& error) {
    SDL_SetMainReady();
    int started;
    {
        QuietStderr quiet;
        WindowClassSetting windowClass(options.windowClass);
        started = SDL_Init(SDL_INIT_VIDEO);  // events come with the video
    }
    bool noDisplayVariable = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if (started != 0) {
        error = SDL_GetError();
        if (noDisplayVariable) error += " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    videoStarted_ = true;
    // SDL falls back to drivers that draw nowhere when no display answers; such a window is
    // only wanted when asked for by name (SDL_VIDEODRIVER=dummy in the tests).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        error = noDisplayVariable ? "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                                  : "no display could be opened";
        return false;
    }
    // The picture is scaled in software and only the rectangles that change are sent to the
    // window. On X11 they go straight to the server; a texture in between would cost a whole
    // frame of (possibly software) GL work at every change, the blink of a cursor included.
    // Elsewhere the texture is SDL's only way to a window surface. A setting in the environment
    // still wins.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window opens on the first display, in the middle of it, sized for it.
    constexpr int kDisplay = 0;
    WindowSize size{options.windowWidth, options.windowHeight};
    SDL_Rect usable;
    if (size.width <= 0 || size.height <= 0)
        size = SDL_GetDisplayUsableBounds(kDisplay, &usable) == 0
                   ? DefaultWindowSize(usable.w, usable.h)
                   : WindowSize{kUnknownScreenWidth, kUnknownScreenHeight};
    window_ = SDL_CreateWindow("CURVARIUM", SDL_WINDOWPOS_CENTERED_DISPLAY(kDisplay),
                               SDL_WINDOWPOS_CENTERED_DISPLAY(kDisplay), size.width, size.height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    if (!SDL_GetWindowSurface(window_)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // A refresh rate of 0 is SDL's own word for one it does not know, and SDL leaves the mode as
    // it is where it cannot tell the display's.
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode);
    frameIntervalMs_ = FrameIntervalMs(mode.refresh_rate);
    screenCopyFolder_ = options.screenCopyFolder;
    files_ = options.files;
    audioGraph_ = options.audioGraph;
    noticeMs_ = options.noticeMs;
    titleNoteMs_ = options.titleNoteMs;
    beeper_ = std::make_unique<SdlBeeper>();
    SDL_StartTextInput();
    startTicks_ = SDL_GetTicks64();
    pace_.Restart(PreciseNowMs());
    return true;
}

double SdlWindowHost::PreciseNowMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindowHost::HandleEvent(Pc& pc, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            redrawNeeded_ = true;  // exposed, resized, restored...
            break;
        case SDL_KEYDOWN: {
            KeyAction action = KeyFromSdl(event.key.keysym.sym, event.key.keysym.mod);
            if (action.kind == KeyAction::Kind::Press) pc.PushKey(action.key);
            if (action.kind == KeyAction::Kind::ToggleFullScreen && event.key.repeat == 0)
                ToggleFullScreen();
            if (action.kind == KeyAction::Kind::ScreenCopy && event.key.repeat == 0)
                SaveScreenCopy(pc);
            break;
        }
        case SDL_TEXTINPUT:
            for (Key key : KeysFromText(event.text.text)) pc.PushKey(key);
            break;
        default:
            break;
    }
}

void SdlWindowHost::PumpEvents(Pc& pc) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(pc, event);
    if (closed_) throw RunEnded(0);
    RestoreTitleWhenDue();
}

void SdlWindowHost::ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redrawNeeded_ = true;
}

void SdlWindowHost::SaveScreenCopy(const Pc& pc) {
    // What the window shows, blink phase included, 4:3 at the window's usual size.
    RgbImage image = ScreenCopyPicture(RenderScreen(pc, shownBlink_));
    const std::string folder = screenCopyFolder_.empty() ? "." : screenCopyFolder_;
    std::optional<std::string> png = EncodePng(image);
    WrittenFile file{(std::filesystem::path(folder) / "curvarium-001.png").string(),
                     "the picture could not be encoded"};
    if (png)
        file = WriteNumberedFile({(std::filesystem::path(folder) / "curvarium").string(), ".png"},
                                 *png, kDocumentMode, files_);
    const std::string path = FullPath(file.path);
    if (file.ok()) {
        ShowTitleNote("pantalla copiada en " + path);
        ShowNotice(ScreenCopyNotice(path));
        return;
    }
    ShowTitleNote("no se pudo guardar la pantalla en " + path + ": " + file.reason);
    std::fprintf(stderr, "curvarium: cannot write the screen copy %s: %s\n", path.c_str(),
                 file.reason.c_str());
}

void SdlWindowHost::ShowTitleNote(const std::string& note) {
    SDL_SetWindowTitle(window_, ("CURVARIUM - " + note).c_str());
    titleResetAtMs_ = NowMs() + titleNoteMs_;
}

void SdlWindowHost::ShowNotice(const std::string& utf8) {
    if (utf8.empty()) return;
    notice_ = utf8;
    noticeEndsAtMs_ = NowMs() + noticeMs_;
    redrawNeeded_ = true;
}

bool SdlWindowHost::NoticeShown() {
    if (notice_.empty()) return false;
    if (NowMs() < noticeEndsAtMs_) return true;
    notice_.clear();
    redrawNeeded_ = true;  // the picture under it comes back
    return false;
}

void SdlWindowHost::RestoreTitleWhenDue() {
    if (!titleResetAtMs_ || NowMs() < *titleResetAtMs_) return;
    SDL_SetWindowTitle(window_, "CURVARIUM");
    titleResetAtMs_.reset();
}

bool SdlWindowHost::Compose(const RgbImage& image) {
    // The surface is never smaller than the window's minimum size, nor the image empty.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    WindowRect box = PictureRect(surface->w, surface->h, image.width);
    bool full = redrawNeeded_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
                !(box == pictureRect_);
    PixelSpan changed =
        full ? PixelSpan{0, 0, image.width, image.height} : ChangedSpan(shown_, image);
    if (changed.empty()) return false;
    scaler_.Configure(image.width, image.height, box.width, box.height);
    PixelSpan span = scaler_.Scale(image, changed, picture_);
    if (!notice_.empty()) {
        // Over the scaled picture, in the window's own pixels: sharp at any size.
        DrawNotice(picture_, box.width, box.height, notice_);
        const NoticeBand band = NoticeBandFor(box.height);
        // (The scaler gives a span for every change, and there is one.)
        span = PixelSpan{0, std::min(span.y0, band.top), box.width, std::max(span.y1, band.bottom)};
    }
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    pictureRect_ = box;
    if (full) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        span = {0, 0, box.width, box.height};
    }
    if (span.empty()) return false;
    const WindowRect area = SpanInWindow(box, span);
    const bool drawn = WithPixels(surface, [&] {
        const std::uint32_t* from =
            picture_.data() +
            static_cast<std::size_t>(span.y0) * static_cast<std::size_t>(box.width) +
            static_cast<std::size_t>(span.x0);
        auto* to = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::size_t>(area.y) * static_cast<std::size_t>(surface->pitch) +
                   static_cast<std::size_t>(area.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_RGB888, from, box.width * 4,
                          surface->format->format, to, surface->pitch);
    });
    if (!drawn) return false;
    if (full) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
    return true;
}

void SdlWindowHost::Present(const Pc& pc) {
    NoticeShown();
    lastPresentMs_ = NowMs();
    bool blink = BlinkVisibleAt(lastPresentMs_);
    RgbImage image = RenderScreen(pc, blink);
    // Only what changed is drawn again, and an unchanged screen in an undamaged window not at
    // all: a program that works while polling the keyboard, or a blink phase with nothing
    // blinking, should not pay for frames that show nothing new.
    if (Compose(image)) {
        ++frames_;
        redrawNeeded_ = false;
    }
    shown_ = std::move(image);
    shownBlink_ = blink;
}

void SdlWindowHost::PresentIfDue(Pc& pc) {
    std::uint64_t now = NowMs();
    if (redrawNeeded_ || now - lastPresentMs_ >= frameIntervalMs_) Present(pc);
}

void SdlWindowHost::Poll(Pc& pc) {
    PumpEvents(pc);
    PresentIfDue(pc);
}

void SdlWindowHost::Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) {
    std::uint64_t since = pc.keyPresses();
    PumpEvents(pc);
    Present(pc);
    for (;;) {
        if (pc.keyPresses() != since) return;
        std::uint64_t now = NowMs();
        if (deadlineMs && now >= *deadlineMs) return;
        // Sleep until an event, the deadline, the next blink phase or the title's reset,
        // whichever comes first.
        const std::uint64_t timeout =
            WaitSleepMs(now, MsUntilBlinkToggle(now),
                        {deadlineMs, titleResetAtMs_,
                         notice_.empty() ? std::nullopt : std::optional(noticeEndsAtMs_)});
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<std::uint64_t>(timeout, 1))))
            HandleEvent(pc, event);
        PumpEvents(pc);
        if (!notice_.empty() && NowMs() >= noticeEndsAtMs_) NoticeShown();
        if (redrawNeeded_ || BlinkVisibleAt(NowMs()) != shownBlink_) Present(pc);
    }
}

void SdlWindowHost::Delay(Pc& pc, double ms) {
    pace_.Advance(PreciseNowMs(), ms);
    for (;;) {
        PumpEvents(pc);
        PresentIfDue(pc);
        double left = pace_.LeftMs(PreciseNowMs());
        if (left < 1.0) return;
        SDL_Delay(std::min(static_cast<Uint32>(left), kMaxSleepSliceMs));
    }
}

RgbImage SdlWindowHost::CaptureWindow(const Pc& pc) {
    redrawNeeded_ = true;
    Present(pc);
    RgbImage image;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return image;
    image.width = surface->w;
    image.height = surface->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    int converted = -1;
    const bool read = WithPixels(surface, [&] {
        converted = SDL_ConvertPixels(image.width, image.height, surface->format->format,
                                      surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGB888,
                                      image.pixels.data(), image.width * 4);
    });
    if (!read || converted != 0) return {};
    for (auto& p : image.pixels) p &= 0xFFFFFF;
    return image;
}

}  // namespace

std::unique_ptr<SdlHost> CreateSdlHost(std::string& error, const SdlHostOptions& options) {
    auto host = std::make_unique<SdlWindowHost>();
    if (!host->Open(options, error)) return nullptr;
    return host;
}

}  // namespace curvarium
