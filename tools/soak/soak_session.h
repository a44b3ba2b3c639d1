#pragma once
// One seeded random session of the real program on the headless PC, checked at every key.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/script.h"

namespace curvarium::soak {

// How a session's PC is fitted out; all of it follows from the seed.
struct SessionSetup {
    std::uint64_t seed = 1;
    std::string adapter = "VGA";  // VGA, EGA, CGA or NONE
    std::string letter;
    bool lowMemory = false;
    std::uint64_t failingAllocations = 0;  // bit n-1: the n-th image buffer fails
    bool printerOffline = false;
    std::optional<std::uint64_t> printerFailsAt;  // bytes the printer takes before it fails
    int keys = 1000;                              // keys to press before the session ends
    // The shell of F10: one that leaves at once, so that the session goes on at the menu.
    std::string shell = "/bin/true";
};

SessionSetup SetupFromSeed(std::uint64_t seed, int keys);

struct SessionResult {
    std::uint64_t keys = 0;   // keys pressed
    std::uint64_t polls = 0;  // keyboard polls in all
    std::uint64_t mostPollsWithoutWait = 0;
    int reports = 0;  // reports the printer saw open
    // Waits for a key by screen, in the order of ScreenContext, and waits inside a study.
    std::array<std::uint64_t, 5> waits{};
    std::uint64_t studyWaits = 0;
    bool programEnded = false;  // the program left by itself (F9)
    std::string findingKind;    // empty when every invariant held
    std::string finding;
    std::vector<ScriptItem> script;  // the keys that were played, for a replay
    std::string finalScreen;         // the text cells at the end (UTF-8 lines)
    std::uint64_t printerBytes = 0;
};

// A session polling this many times without waiting for a key has hung.
inline constexpr std::uint64_t kMostPollsWithoutWait = 200000;
// At its end a session presses M, ESC, N and 0 in turn, at most this often, to reach the menu.
inline constexpr int kMostKeysBackToTheMenu = 200;

// Makes up the keys from the seed; or, with replay, plays those items and checks the same
// invariants (the regression tests of the soak's findings do that).
SessionResult RunSession(const SessionSetup& setup,
                         const std::vector<ScriptItem>* replay = nullptr);

// The curvarium-script command line (after the program's name) that replays a session.
std::string ReplayOptions(const SessionSetup& setup);

// Keeps the script of the running session ready where a fatal signal's handler can write it:
// Start at the session's beginning (its header and the items known so far), Append as the
// session adds keys, Stop at its end.
void StartLiveScript(std::string_view header, const std::vector<ScriptItem>& items);
void AppendLiveScript(const std::vector<ScriptItem>& items);
void StopLiveScript();

}  // namespace curvarium::soak

namespace curvarium::soak {
// Where WriteLiveScript writes (a file descriptor, stderr unless set).
void SetLiveScriptOutput(int fd);
// Writes the running session's header and every item given to it so far (the last ones may not
// have been played yet). Meant for a fatal signal's handler: it only writes the ready text, with
// async-signal-safe calls.
void WriteLiveScript(const char* why);
}  // namespace curvarium::soak
