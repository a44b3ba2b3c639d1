// The window closed at every kind of wait the program has: a key wait, a timed wait, a trace, a
// scan, a sum, a pause, a dialog and the shell. The run ends at once (well within a second) with
// status 0; under the sanitizers, nothing leaks.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/program.h"
#include "platform/headless/script.h"
#include "platform/pc/pc.h"
#include "platform/printing/printers.h"
#include "platform/sdl/sdl_host.h"
#include "platform/shell/system_shell.h"

namespace curvarium {
namespace {

using Clock = std::chrono::steady_clock;

void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// The window backend fed keys from a script: each key is pressed when the program waits for one.
// Once the keys are used up the window is closed: when the program next waits, or while it works,
// at its 20th look at the keyboard after the last key.
class ClosingHost : public Host {
  public:
    enum class CloseAt { NextWait, WhileWorking };
    static constexpr int kPollsIntoTheWork = 20;

    ClosingHost(SdlHost& window, const std::string& keys, CloseAt closeAt)
        : window_(window), closeAt_(closeAt) {
        for (const ScriptItem& item : ParseScript(keys).items) keys_.push_back(item.key);
    }
    void Poll(Pc& pc) override {
        if (closeAt_ == CloseAt::WhileWorking && next_ == keys_.size() &&
            ++pollsAfterLastKey_ == kPollsIntoTheWork) {
            closedAt_ = Clock::now();
            PushQuit();
        }
        Through("work", [&] { window_.Poll(pc); });
    }
    void Delay(Pc& pc, double ms) override {
        Through("work", [&] { window_.Delay(pc, ms); });
    }
    void Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) override {
        if (next_ < keys_.size()) {
            window_.Poll(pc);  // shows the screen and takes in the window's events
            pc.PushKey(keys_[next_++]);
            return;
        }
        lastWaitTimed_ = deadlineMs.has_value();
        if (closeAt_ == CloseAt::NextWait) {
            closedAt_ = Clock::now();
            PushQuit();
        }
        Through("wait", [&] { window_.Wait(pc, deadlineMs); });
    }
    std::uint64_t NowMs() override { return window_.NowMs(); }
    void Beep(Pc& pc) override { window_.Beep(pc); }

    const std::string& endedIn() const { return endedIn_; }
    bool lastWaitTimed() const { return lastWaitTimed_; }
    Clock::time_point closedAt() const { return closedAt_; }

  private:
    template <typename F>
    void Through(const char* where, F&& call) {
        try {
            call();
        } catch (const RunEnded&) {
            if (endedIn_.empty()) endedIn_ = where;
            throw;
        }
    }

    SdlHost& window_;
    CloseAt closeAt_;
    std::vector<Key> keys_;
    std::size_t next_ = 0;
    int pollsAfterLastKey_ = 0;
    Clock::time_point closedAt_{};
    std::string endedIn_;
    bool lastWaitTimed_ = false;
};

struct CloseCase {
    const char* name;
    const char* keys;
    ClosingHost::CloseAt closeAt;
    const char* endsIn;  // "wait" or "work"
    bool timed = false;  // the wait has a time limit
};

class WindowClosed : public ::testing::TestWithParam<CloseCase> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SHELL", "/bin/sh", 1);
    }
};

TEST_P(WindowClosed, TheRunEndsAtOnceWithStatusZero) {
    const CloseCase& c = GetParam();
    std::string error;
    std::unique_ptr<SdlHost> window = CreateSdlHost(error);
    ASSERT_TRUE(window) << error;
    Pc pc;
    ClosingHost host(*window, c.keys, c.closeAt);
    pc.AttachHost(&host);
    pc.SetPrinter(std::make_unique<MemoryPrinter>());
    pc.SetCommandInterpreter(MakeSystemShell());
    Program program(pc);
    // Traces and scans are paced as in the window.
    program.sweepDurationMs = 500;
    int exitCode = -1;
    try {
        RunProgram(program);
    } catch (const RunEnded& end) {
        exitCode = end.exitCode();
    }
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - host.closedAt());
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(host.endedIn(), c.endsIn);
    if (std::string(c.endsIn) == "wait") {
        EXPECT_EQ(host.lastWaitTimed(), c.timed);
    }
    EXPECT_LT(took.count(), 1000) << "ms from closing the window to the end of the run";
}

using At = ClosingHost::CloseAt;
INSTANTIATE_TEST_SUITE_P(
    Waits, WindowClosed,
    ::testing::Values(
        CloseCase{"KeyWaitOnTheMenu", "{ENTER}{ENTER}{ENTER}x^2-2", At::NextWait, "wait"},
        CloseCase{"TimedWaitOfTheCredits", "{ENTER}", At::NextWait, "wait", true},
        CloseCase{"Trace", "{ENTER}{ENTER}{ENTER}x^2-2{ENTER}", At::WhileWorking, "work"},
        CloseCase{"Scan", "{ENTER}{ENTER}{ENTER}x^2-2{ENTER}O3", At::WhileWorking, "work"},
        CloseCase{"Sum", "{ENTER}{ENTER}{ENTER}x^2-2{ENTER}O90{ENTER}2{ENTER}", At::WhileWorking,
                  "work"},
        CloseCase{"PauseAtARoot", "{ENTER}{ENTER}{ENTER}x^2-2{ENTER}O3", At::NextWait, "wait"},
        CloseCase{"Dialog", "{ENTER}{ENTER}{ENTER}{F4}", At::NextWait, "wait"},
        CloseCase{"Shell", "{ENTER}{ENTER}{ENTER}{F10}", At::NextWait, "wait", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curvarium
