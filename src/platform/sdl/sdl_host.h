#pragma once
// The window backend. This header names no SDL type, so the program's code can start it without
// seeing SDL.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files/file_calls.h"

#include "platform/pc/host.h"
#include "platform/pc/render.h"
#include "platform/picture/notice_overlay.h"

namespace curvarium {

// How long the title tells where a screen copy went.
inline constexpr std::uint64_t kTitleNoteMs = 4000;

struct SdlHostOptions {
    // The window's first size in pixels; 0 = a 4:3 size that fits the screen.
    int windowWidth = 0;
    int windowHeight = 0;
    // Where F12 writes its screen copies; empty = the current folder.
    std::string screenCopyFolder;
    // The window's class (X11) or app id (Wayland), by which docks and task bars find its desktop
    // entry and icon; empty = SDL's own (the program's file name). A setting of SDL's in the
    // environment still wins.
    std::string windowClass;
    // How F12's files are written.
    FileCalls files = SystemFileCalls();
    // The audio graph (CURVARIUM_AUDIO=on): its tones through the beeper's device, the name of
    // each curve in the title while it plays.
    bool audioGraph = false;
    // How long a notice stays over the picture, and a note in the title.
    std::uint64_t noticeMs = kNoticeMs;
    std::uint64_t titleNoteMs = kTitleNoteMs;
};

// Shows the PC in a resizable window (the picture kept 4:3, Alt+Enter for full screen, F12 for a
// screen copy), feeds it the keyboard, keeps time with the real clock and beeps through the
// sound card.
class SdlHost : public Host {
  public:
    // Frames shown in the window so far.
    virtual std::uint64_t framesPresented() const = 0;
    // Draws the PC's screen into the window now and reads the window's pixels back (what the
    // user sees, bars included).
    virtual RgbImage CaptureWindow(const Pc& pc) = 0;
    // The window's title as it reads now (it tells for a moment where a screen copy went).
    virtual std::string windowTitle() const = 0;
    // Says something in the title for a few seconds, as it says where a screen copy went.
    virtual void ShowNote(const std::string& note) = 0;
    // Shows a short notice over the bottom of the picture for a few seconds (full screen too);
    // the PC's own screen does not carry it.
    virtual void ShowNotice(const std::string& utf8) = 0;
    // The notice shown now; empty when none.
    virtual std::string notice() const = 0;
    // Whether a beep or tones are still to be heard.
    virtual bool soundPlaying() = 0;
};

// Opens the window; nothing and a one-line reason when no display can be opened.
std::unique_ptr<SdlHost> CreateSdlHost(std::string& error, const SdlHostOptions& options = {});

}  // namespace curvarium
