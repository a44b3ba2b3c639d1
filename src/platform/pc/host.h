#pragma once
// What a backend does for the emulated PC: feed it keys, keep time, make sound and show its
// screen. The program never talks to a host directly; the PC calls these inside its keyboard,
// clock and sound operations, so the program keeps its blocking style.

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string_view>

#include "platform/pc/tone.h"

namespace curvarium {

class Pc;

class Host {
  public:
    virtual ~Host() = default;
    // At every keyboard poll: take in pending input, show the screen when a frame is due.
    virtual void Poll(Pc& pc) = 0;
    // The program waits for a key press: show the screen now, then block until a key has been
    // pushed into the PC or the deadline (in the host's clock) has passed. Must make progress.
    virtual void Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) = 0;
    virtual std::uint64_t NowMs() = 0;
    virtual void Beep(Pc& pc) = 0;
    // The program paces itself (a trace that the user should see going); ms may be fractional.
    virtual void Delay(Pc& pc, double ms) = 0;

    // The audio graph, which a host without sound leaves out: whether the user asked for it
    // (asked at each use, since the page has a switch for it), a list of tones to play from now
    // on (replacing whatever is still playing), stopping them, and a name said before a curve
    // plays (the page's screen reader says it; the window shows it in its title).
    virtual bool AudioGraphOn() { return false; }
    virtual void PlayTones(Pc&, std::span<const Tone>) {}
    virtual void StopTones(Pc&) {}
    virtual void Announce(Pc&, std::string_view /*utf8*/) {}
};

// Thrown through the program when the run is over: the program ended, the window was closed or a
// script ran out. Carries the process exit code.
class RunEnded : public std::exception {
  public:
    explicit RunEnded(int exitCode) : exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }
    const char* what() const noexcept override { return "run ended"; }

  private:
    int exitCode_;
};

}  // namespace curvarium
