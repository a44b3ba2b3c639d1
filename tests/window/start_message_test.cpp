// Whether this process would box its start message: by what its standard error really is (a
// terminal, or a pipe as when the desktop's menu starts it) and SDL_VIDEODRIVER.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>

#include "environment_setting.h"
#include "platform/sdl/start_message.h"

namespace curvarium {
namespace {

// Runs check with the standard error on a new terminal or on a pipe, and puts it back after.
bool WithStderrOn(bool terminal, bool (*check)()) {
    int ends[2] = {-1, -1};
    if (terminal) {
        ends[0] = posix_openpt(O_RDWR | O_NOCTTY);
        if (ends[0] < 0 || grantpt(ends[0]) != 0 || unlockpt(ends[0]) != 0) return false;
        ends[1] = open(ptsname(ends[0]), O_RDWR | O_NOCTTY);
    } else if (pipe(ends) != 0) {
        return false;
    }
    const int saved = dup(STDERR_FILENO);
    dup2(ends[1], STDERR_FILENO);
    const bool result = check();
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(ends[0]);
    close(ends[1]);
    return result;
}

TEST(StartMessage, IsBoxedWhereNoTerminalReadsItUnderADriverThatShowsWindows) {
    struct Case {
        const char* driver;
        bool terminal;
        bool boxed;
    };
    for (const Case& c :
         {Case{nullptr, false, true}, Case{"x11", false, true}, Case{"dummy", false, false},
          Case{nullptr, true, false}, Case{"x11", true, false}}) {
        testing::EnvironmentSetting driver("SDL_VIDEODRIVER", c.driver);
        EXPECT_EQ(WithStderrOn(c.terminal, StartMessageWantsBox), c.boxed)
            << (c.driver ? c.driver : "-") << (c.terminal ? " on a terminal" : " on a pipe");
    }
}

// Where no box is wanted none is tried: under the tests' dummy driver a try would fail, and
// leave SDL's error saying so (or wait for a click on a desktop).
TEST(StartMessage, IsNotBoxedWhereNoBoxIsWanted) {
    testing::EnvironmentSetting driver("SDL_VIDEODRIVER", "dummy");
    SDL_ClearError();
    ShowStartMessage("no window");
    EXPECT_STREQ(SDL_GetError(), "");
}

}  // namespace
}  // namespace curvarium
