#include "platform/web/web_host.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "platform/pc.h"
#include "platform/sdl/window_layout.h"
#include "platform/text_shot.h"
#include "platform/web/dom_keys.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_printer.h"

namespace curvarium {
namespace {

// While the program works the page gets a turn (and a new picture) about 60 times a second.
constexpr double kFrameIntervalMs = 16;
// Pacing that fell further behind than this (the program was busy or waited) starts afresh
// instead of rushing to catch up.
constexpr double kMaxPaceLagMs = 50.0;
// Browsers keep canvases far larger than any screen; this bounds the enlarged copy.
constexpr int kMaxEnlargedSize = 8192;
// Reading the page's clock costs more than a keyboard poll: a busy program looks at it every
// few polls only (a plot polls once a column, some thousand times in a few milliseconds).
constexpr int kPollsPerClockRead = 16;

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* host) {
    return static_cast<WebHost*>(host)->KeyDown(event->key, event->code, event->ctrlKey,
                                                event->altKey)
               ? EM_TRUE
               : EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* host) {
    static_cast<WebHost*>(host)->CanvasResized();
    return EM_FALSE;
}

}  // namespace

WebHost::WebHost() {
    startMs_ = PreciseNowMs();
    paceAtMs_ = startMs_;
    lastYieldMs_ = startMs_;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    PageAttachHost(this);
}

WebHost::~WebHost() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    PageAttachHost(nullptr);
}

double WebHost::PreciseNowMs() const {
    return PageNowMs();
}

std::uint64_t WebHost::NowMs() {
    return static_cast<std::uint64_t>(PreciseNowMs() - startMs_);
}

void WebHost::Beep(Pc&) {
    PageBeep();
}

bool WebHost::KeyDown(const char* key, const char* code, bool ctrl, bool alt) {
    DomKeyResult result = KeysFromDom(key, code, ctrl, alt);
    if (result.toggleFullScreen) PageToggleFullScreen();
    if (!result.presses.empty()) {
        arrived_.insert(arrived_.end(), result.presses.begin(), result.presses.end());
        PageWake();
    }
    return result.handled();
}

void WebHost::TakeKeys(Pc& pc) {
    pc_ = &pc;
    while (!arrived_.empty()) {
        pc.PushKey(arrived_.front());
        arrived_.pop_front();
    }
}

const char* WebHost::TextCells() {
    textCells_ = pc_ ? TextShot(*pc_) : std::string();
    return textCells_.c_str();
}

void WebHost::Present(const Pc& pc) {
    double now = PreciseNowMs();
    lastPresentMs_ = now;
    bool blink = BlinkVisibleAt(static_cast<std::uint64_t>(now - startMs_));
    RgbImage image = RenderScreen(pc, blink);
    // An unchanged screen on an undamaged canvas is not drawn again: a program that works while
    // polling the keyboard should not pay for frames that show nothing new.
    if (!redrawNeeded_ && presentedOnce_ && image.width == shown_.width &&
        image.height == shown_.height && image.pixels == shown_.pixels)
        return;
    shown_ = std::move(image);
    shownBlink_ = blink;
    int outputWidth = 0, outputHeight = 0;
    PageFitCanvas(outputWidth, outputHeight);
    WindowRect box = LetterboxRect(outputWidth, outputHeight);
    if (box.width <= 0 || box.height <= 0 || shown_.width <= 0 || shown_.height <= 0) return;
    int kx = WholeScaleFactor(shown_.width, box.width, kMaxEnlargedSize);
    int ky = WholeScaleFactor(shown_.height, box.height, kMaxEnlargedSize);
    PageShow(shown_.pixels.data(), shown_.width, shown_.height, box.x, box.y, box.width, box.height,
             kx, ky);
    presentedOnce_ = true;
    redrawNeeded_ = false;
}

void WebHost::PresentIfDue(const Pc& pc) {
    if (redrawNeeded_ || PreciseNowMs() - lastPresentMs_ >= kFrameIntervalMs) Present(pc);
}

void WebHost::Sleep(double ms) {
    PageSleep(std::max(0.0, ms));
    lastYieldMs_ = PreciseNowMs();
}

void WebHost::Poll(Pc& pc) {
    TakeKeys(pc);
    if (++pollsSinceClockRead_ < kPollsPerClockRead) return;
    pollsSinceClockRead_ = 0;
    // What is drawn only reaches the page when the page gets a turn: a busy program gives it one
    // each frame, or nothing would be seen (and no key heard) until the program next waits.
    if (PreciseNowMs() - lastYieldMs_ >= kFrameIntervalMs) {
        Present(pc);
        Sleep(0);
        TakeKeys(pc);
    }
}

void WebHost::Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) {
    const double beganMs = PreciseNowMs();
    std::uint64_t since = pc.keyPresses();
    TakeKeys(pc);
    if (printer_) printer_->OfferIfChanged();
    Present(pc);
    PageSetWaiting(true, ++waitSerial_, beganMs);
    for (;;) {
        if (pc.keyPresses() != since) break;
        std::uint64_t now = NowMs();
        if (deadlineMs && now >= *deadlineMs) break;
        // Sleep until a key, the deadline or the next blink phase, whichever comes first.
        std::uint64_t timeout = MsUntilBlinkToggle(now);
        if (deadlineMs) timeout = std::min(timeout, *deadlineMs - now);
        Sleep(static_cast<double>(std::max<std::uint64_t>(timeout, 1)));
        TakeKeys(pc);
        if (redrawNeeded_ || BlinkVisibleAt(NowMs()) != shownBlink_) Present(pc);
    }
    PageSetWaiting(false, waitSerial_, beganMs);
}

void WebHost::Delay(Pc& pc, double ms) {
    double now = PreciseNowMs();
    // The pace is a running deadline, so that time spent working between two delays and the
    // overshoot of each sleep count against the next one.
    if (paceAtMs_ < now - kMaxPaceLagMs) paceAtMs_ = now;
    paceAtMs_ += ms;
    for (;;) {
        TakeKeys(pc);
        PresentIfDue(pc);
        double left = paceAtMs_ - PreciseNowMs();
        if (left < 1.0) return;
        Sleep(std::min(left, kFrameIntervalMs));
    }
}

}  // namespace curvarium
