#include "platform/web/web_host.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc/key_prompt.h"
#include "platform/pc/pc.h"
#include "platform/pc/text_shot.h"
#include "platform/picture/screen_copy.h"
#include "platform/picture/window_layout.h"
#include "platform/web/dom_keys.h"
#include "platform/web/page_bridge.h"

namespace curvarium {
namespace {

// While the program works the page gets a turn (and a new picture) about 60 times a second.
constexpr double kFrameIntervalMs = 16;
// Reading the page's clock (a call out to JavaScript) costs more than a keyboard poll: a busy
// program looks at it every 64 polls only (a plot polls once a column, some thousand times in a
// few milliseconds; 64 columns take well under a frame).
constexpr std::uint64_t kPollsPerClockRead = 64;

bool OnKeyDown(void* host, const char* key, const char* code, bool ctrl, bool alt) {
    return static_cast<WebHost*>(host)->KeyDown(key, code, ctrl, alt);
}

}  // namespace

WebHost::WebHost() {
    startMs_ = PreciseNowMs();
    pace_.Restart(startMs_);
    lastYieldMs_ = startMs_;
    PageListenKeys(OnKeyDown, this);
    PageAttachHost(this);
}

WebHost::~WebHost() {
    PageListenKeys(nullptr, nullptr);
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

bool WebHost::AudioGraphOn() {
    return PageAudioGraphOn();
}

void WebHost::PlayTones(Pc&, std::span<const Tone> tones) {
    // Five numbers a tone: start, length, frequency, pan and timbre.
    std::vector<double> numbers;
    numbers.reserve(tones.size() * 5);
    for (const Tone& t : tones)
        numbers.insert(numbers.end(), {t.startMs, t.lengthMs, t.frequencyHz, t.pan,
                                       static_cast<double>(static_cast<int>(t.timbre))});
    PagePlayTones(numbers.data(), static_cast<std::uint32_t>(tones.size()));
}

void WebHost::StopTones(Pc&) {
    PageStopTones();
}

void WebHost::Announce(Pc&, std::string_view utf8) {
    const std::string text(utf8);
    PageAnnounce(text.c_str());
}

bool WebHost::KeyDown(const char* key, const char* code, bool ctrl, bool alt) {
    DomKeyResult result = KeysFromDom(key, code, ctrl, alt);
    if (result.toggleFullScreen) PageToggleFullScreen();
    if (result.screenCopy && pc_) OfferScreenCopy(*pc_);
    if (!result.presses.empty()) {
        arrived_.insert(arrived_.end(), result.presses.begin(), result.presses.end());
        PageWake();
    }
    return result.handled();
}

void WebHost::PressKey(Key key) {
    arrived_.push_back(key);
    PageWake();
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

bool WebHost::InTextMode() const {
    return !pc_ || pc_->inTextMode();
}

void WebHost::Compose(const RgbImage& image) {
    int width = 0, height = 0;
    PageFitCanvas(width, height);
    WindowRect box = PictureRect(width, height, image.width);
    if (box.width <= 0 || box.height <= 0) return;
    // The first picture is whole too: nothing has been painted in the empty box before it.
    bool full = width != canvasWidth_ || height != canvasHeight_ || !(box == pictureRect_);
    PixelSpan changed =
        full ? PixelSpan{0, 0, image.width, image.height} : ChangedSpan(shown_, image);
    if (changed.empty()) return;
    scaler_.Configure(image.width, image.height, box.width, box.height);
    PixelSpan span = scaler_.Scale(image, changed, picture_);
    canvasWidth_ = width;
    canvasHeight_ = height;
    pictureRect_ = box;
    if (full) span = {0, 0, box.width, box.height};
    if (span.empty()) return;
    // The canvas takes R, G, B, A bytes: as words on this little-endian machine, 0xAABBGGRR.
    rgba_.resize(picture_.size());
    for (int y = span.y0; y < span.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(box.width);
        for (std::size_t at = row + static_cast<std::size_t>(span.x0);
             at < row + static_cast<std::size_t>(span.x1); ++at) {
            const std::uint32_t p = picture_[at];
            rgba_[at] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
    }
    PagePaint(rgba_.data(), box.width, box.height, box.x, box.y, span.x0, span.y0, span.x1, span.y1,
              full);
}

void WebHost::Present(const Pc& pc) {
    double now = PreciseNowMs();
    lastPresentMs_ = now;
    bool blink = BlinkVisibleAt(static_cast<std::uint64_t>(now - startMs_));
    RgbImage image = RenderScreen(pc, blink);
    // Only what changed is painted again, and an unchanged screen on an undamaged canvas not at
    // all: a program that works while polling the keyboard, or a blink phase with nothing
    // blinking, should not pay for frames that show nothing new.
    Compose(image);
    shown_ = std::move(image);
    shownBlink_ = blink;
}

void WebHost::OfferScreenCopy(const Pc& pc) {
    // What the page shows, blink phase included, 4:3 as the window copies it.
    RgbImage image = ScreenCopyPicture(RenderScreen(pc, shownBlink_));
    char name[40];
    std::snprintf(name, sizeof name, "curvarium-%03d.png", ++screenCopies_);
    PageOfferPng("copy", name, image.pixels.data(), image.width, image.height);
}

bool WebHost::CanvasResized() {
    int width = 0, height = 0;
    PageFitCanvas(width, height);
    return width != canvasWidth_ || height != canvasHeight_;
}

void WebHost::PresentIfDue(const Pc& pc) {
    if (PreciseNowMs() - lastPresentMs_ >= kFrameIntervalMs) Present(pc);
}

void WebHost::Sleep(double ms) {
    PageSleep(std::max(0.0, ms));
    lastYieldMs_ = PreciseNowMs();
}

void WebHost::Poll(Pc& pc) {
    TakeKeys(pc);
    // Until the next reading of the clock a poll takes in keys only, and none can arrive before
    // the page's next turn: the program may count those polls without calling.
    if (pc.pollCount() < nextClockPoll_) {
        pc.SetQuietUntilPoll(nextClockPoll_ - 1);
        return;
    }
    nextClockPoll_ = pc.pollCount() + kPollsPerClockRead;
    pc.SetQuietUntilPoll(nextClockPoll_ - 1);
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
    Present(pc);
    const std::string prompt = KeyPromptJson(pc.keyPrompt(), pc.keyPromptFresh());
    PageSetPrompt(prompt.c_str());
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
        if (CanvasResized() || BlinkVisibleAt(NowMs()) != shownBlink_) Present(pc);
    }
    PageSetWaiting(false, waitSerial_, beganMs);
}

void WebHost::Delay(Pc& pc, double ms) {
    pace_.Advance(PreciseNowMs(), ms);
    for (;;) {
        TakeKeys(pc);
        PresentIfDue(pc);
        double left = pace_.LeftMs(PreciseNowMs());
        if (left < 1.0) return;
        Sleep(std::min(left, kFrameIntervalMs));
    }
}

}  // namespace curvarium
