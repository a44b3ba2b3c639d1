#pragma once
// The browser backend: shows the PC on the page's canvas (the window's rendering and scaling,
// letterboxed at 4:3), feeds it the browser's keyboard through the window's key table, keeps
// time with the page's clock and beeps through Web Audio. The program keeps its blocking style:
// every wait gives the page's event loop its turn (Asyncify), so no screen's logic is written
// twice.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/key.h"
#include "platform/pc/pace_deadline.h"
#include "platform/pc/render.h"
#include "platform/picture/picture_scaler.h"

namespace curvarium {

class WebHost : public Host {
  public:
    WebHost();
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void Poll(Pc& pc) override;
    void Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) override;
    std::uint64_t NowMs() override;
    void Beep(Pc& pc) override;
    void Delay(Pc& pc, double ms) override;
    // The audio graph is the page's: its switch (set from ?audio=1), Web Audio and the screen
    // reader's live region.
    bool AudioGraphOn() override;
    void PlayTones(Pc& pc, std::span<const Tone> tones) override;
    void StopTones(Pc& pc) override;
    void Announce(Pc& pc, std::string_view utf8) override;

    // Called by the page's key handler (between the program's steps, while it sleeps). Returns
    // whether the page keeps the browser from acting on the event.
    bool KeyDown(const char* key, const char* code, bool ctrl, bool alt);
    // A key of the page's key bar: the PC's key itself, as the prompt named it.
    void PressKey(Key key);
    // The text cells of the screen last seen (UTF-8 lines), for tests driving the page.
    const char* TextCells();
    bool InTextMode() const;

  private:
    double PreciseNowMs() const;
    // Hands the keys that arrived into the PC.
    void TakeKeys(Pc& pc);
    void PresentIfDue(const Pc& pc);
    void Present(const Pc& pc);
    // Whether the canvas took another size on the page (the window or the bar under it changed):
    // the page wakes the program's wait when it does.
    bool CanvasResized();
    // Scales what changed of the screen into the canvas.
    void Compose(const RgbImage& image);
    // F12: the screen as shown, offered as the next curvarium-NNN.png.
    void OfferScreenCopy(const Pc& pc);
    // Lets the page paint and handle events, sleeping at most ms.
    void Sleep(double ms);

    const Pc* pc_ = nullptr;
    std::deque<Key> arrived_;
    double startMs_ = 0;
    double lastPresentMs_ = -1e9;  // long ago: the first frame is due at once
    double lastYieldMs_ = 0;
    PaceDeadline pace_;
    RgbImage shown_;  // the screen as last presented
    bool shownBlink_ = true;
    PictureScaler scaler_;
    std::vector<std::uint32_t> picture_;  // the screen scaled to pictureRect_
    std::vector<std::uint32_t> rgba_;     // the same as the canvas's RGBA bytes
    WindowRect pictureRect_;  // where the canvas holds the picture; empty before the first
    int canvasWidth_ = 0, canvasHeight_ = 0;
    int screenCopies_ = 0;
    std::uint64_t nextClockPoll_ = 64;  // the poll at which the clock is read next
    std::uint32_t waitSerial_ = 0;
    std::string textCells_;
};

}  // namespace curvarium
