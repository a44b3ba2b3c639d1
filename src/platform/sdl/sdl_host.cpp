#include "platform/sdl/sdl_host.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/pc.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/sdl_beeper.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_layout.h"

namespace curvarium {
namespace {

// While the program works, the window is redrawn at most this often (about 60 frames a second).
constexpr std::uint64_t kFrameIntervalMs = 16;
// Pacing that fell further behind than this (the program was busy or waited) starts afresh
// instead of rushing to catch up.
constexpr double kMaxPaceLagMs = 50.0;
// Sleeps inside a pacing delay are cut into slices this long so that the window stays alive.
constexpr Uint32 kMaxSleepSliceMs = 8;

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

    std::uint64_t framesPresented() const override { return frames_; }
    RgbImage CaptureWindow(const Pc& pc) override;

  private:
    double PreciseNowMs() const;
    // Takes every pending event; throws RunEnded when the window was closed.
    void PumpEvents(Pc& pc);
    void HandleEvent(Pc& pc, const SDL_Event& event);
    // Presents when a frame is due (about 60 a second) or the window needs it.
    void PresentIfDue(Pc& pc);
    // Draws the screen when it changed (or the window needs it) and shows it.
    void Present(const Pc& pc);
    // Draws a rendered screen into the renderer's back buffer.
    bool Compose(const RgbImage& image);
    bool EnsureTexture(SDL_Texture*& texture, int& width, int& height, int wantWidth,
                       int wantHeight, int access, SDL_ScaleMode scale);
    void ToggleFullScreen();

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;  // the PC's screen at its own size
    int screenWidth_ = 0, screenHeight_ = 0;
    SDL_Texture* enlarged_ = nullptr;  // the screen repeated by whole factors, then smoothed
    int enlargedWidth_ = 0, enlargedHeight_ = 0;
    bool targetsSupported_ = false;
    int maxTextureSize_ = 4096;
    std::unique_ptr<SdlBeeper> beeper_;

    std::uint64_t startTicks_ = 0;
    std::uint64_t lastPresentMs_ = 0;
    std::uint64_t frames_ = 0;
    RgbImage shown_;  // the screen as last presented
    bool shownBlink_ = true;
    bool redrawNeeded_ = true;
    bool closed_ = false;
    double paceAtMs_ = 0;
};

SdlWindowHost::~SdlWindowHost() {
    beeper_.reset();
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_Quit();
}

// A 4:3 window as large as fits on the screen with room for its frame and the desktop's panels.
void DefaultWindowSize(int& width, int& height) {
    constexpr int kMargin = 64;
    width = 960;
    height = 720;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    for (int w : {1280, 1120, 960, 800, 640}) {
        int h = w * 3 / 4;
        if (w <= usable.w - kMargin && h <= usable.h - kMargin) {
            width = w;
            height = h;
            return;
        }
    }
    width = 640;
    height = 480;
}

bool SdlWindowHost::Open(const SdlHostOptions& options, std::string& error) {
    SDL_SetMainReady();
    int started;
    {
        QuietStderr quiet;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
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
    int width = options.windowWidth, height = options.windowHeight;
    if (width <= 0 || height <= 0) DefaultWindowSize(width, height);
    window_ = SDL_CreateWindow("CURVARIUM", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // No vertical sync: presenting must never hold the program up.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        int limit = std::min(info.max_texture_width, info.max_texture_height);
        if (limit > 0) maxTextureSize_ = limit;
    }
    targetsSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    beeper_ = std::make_unique<SdlBeeper>();
    SDL_StartTextInput();
    startTicks_ = SDL_GetTicks64();
    paceAtMs_ = PreciseNowMs();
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
}

void SdlWindowHost::ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redrawNeeded_ = true;
}

bool SdlWindowHost::EnsureTexture(SDL_Texture*& texture, int& width, int& height, int wantWidth,
                                  int wantHeight, int access, SDL_ScaleMode scale) {
    if (texture && width == wantWidth && height == wantHeight) return true;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, access, wantWidth, wantHeight);
    width = texture ? wantWidth : 0;
    height = texture ? wantHeight : 0;
    if (texture) SDL_SetTextureScaleMode(texture, scale);
    return texture != nullptr;
}

bool SdlWindowHost::Compose(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    if (!EnsureTexture(screen_, screenWidth_, screenHeight_, image.width, image.height,
                       SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest))
        return false;
    SDL_UpdateTexture(screen_, nullptr, image.pixels.data(), image.width * 4);

    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    WindowRect box = LetterboxRect(outputWidth, outputHeight);
    SDL_Rect target{box.x, box.y, box.width, box.height};

    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // A dot of the PC's screen becomes a block of whole pixels first, then the smooth step
    // shrinks that to the window: sharp edges without uneven dot widths.
    int kx = WholeScaleFactor(image.width, box.width, maxTextureSize_);
    int ky = WholeScaleFactor(image.height, box.height, maxTextureSize_);
    bool enlarged = targetsSupported_ && (kx > 1 || ky > 1) &&
                    EnsureTexture(enlarged_, enlargedWidth_, enlargedHeight_, image.width * kx,
                                  image.height * ky, SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear);
    if (enlarged && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
        SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, enlarged_, nullptr, &target);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, screen_, nullptr, &target);
    }
    return true;
}

void SdlWindowHost::Present(const Pc& pc) {
    lastPresentMs_ = NowMs();
    bool blink = BlinkVisibleAt(lastPresentMs_);
    RgbImage image = RenderScreen(pc, blink);
    // An unchanged screen in an undamaged window is not drawn again: a program that works
    // while polling the keyboard should not pay for frames that show nothing new.
    if (!redrawNeeded_ && frames_ > 0 && image.width == shown_.width &&
        image.height == shown_.height && image.pixels == shown_.pixels)
        return;
    shown_ = std::move(image);
    shownBlink_ = blink;
    if (!Compose(shown_)) return;
    SDL_RenderPresent(renderer_);
    ++frames_;
    redrawNeeded_ = false;
}

void SdlWindowHost::PresentIfDue(Pc& pc) {
    std::uint64_t now = NowMs();
    if (redrawNeeded_ || now - lastPresentMs_ >= kFrameIntervalMs) Present(pc);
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
        // Sleep until an event, the deadline or the next blink phase, whichever comes first.
        std::uint64_t timeout = MsUntilBlinkToggle(now);
        if (deadlineMs) timeout = std::min(timeout, *deadlineMs - now);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<std::uint64_t>(timeout, 1))))
            HandleEvent(pc, event);
        PumpEvents(pc);
        if (redrawNeeded_ || BlinkVisibleAt(NowMs()) != shownBlink_) Present(pc);
    }
}

void SdlWindowHost::Delay(Pc& pc, double ms) {
    double now = PreciseNowMs();
    // The pace is a running deadline, so that time spent working between two delays and the
    // overshoot of each sleep count against the next one.
    if (paceAtMs_ < now - kMaxPaceLagMs) paceAtMs_ = now;
    paceAtMs_ += ms;
    for (;;) {
        PumpEvents(pc);
        PresentIfDue(pc);
        double left = paceAtMs_ - PreciseNowMs();
        if (left < 1.0) return;
        SDL_Delay(std::min(static_cast<Uint32>(left), kMaxSleepSliceMs));
    }
}

RgbImage SdlWindowHost::CaptureWindow(const Pc& pc) {
    shownBlink_ = BlinkVisibleAt(NowMs());
    shown_ = RenderScreen(pc, shownBlink_);
    RgbImage image;
    if (!Compose(shown_)) return image;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, image.pixels.data(),
                             width * 4) != 0)
        image = {};
    SDL_RenderPresent(renderer_);
    ++frames_;
    lastPresentMs_ = NowMs();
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
