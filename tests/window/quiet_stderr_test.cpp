// The standard error kept quiet while SDL probes its drivers: what is written meanwhile goes
// nowhere, what is written after arrives, and no descriptor is left open.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/sdl/quiet_stderr.h"

namespace curvarium {
namespace {

// What reaches the standard error while body runs, stderr being a pipe for the while.
template <typename Body>
std::string StderrDuring(Body body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const int saved = dup(STDERR_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[1]);
    body();
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    return text;
}

void Say(const char* text) {
    ASSERT_GT(write(STDERR_FILENO, text, std::char_traits<char>::length(text)), 0);
}

// How many descriptors the process has open.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

bool IsOpen(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

TEST(QuietStderr, SilencesTheStandardErrorForItsScopeAndLeavesNoDescriptorOpen) {
    const std::size_t openBefore = OpenDescriptors();
    EXPECT_EQ(StderrDuring([] {
                  Say("before ");
                  {
                      QuietStderr quiet;
                      Say("probing drivers ");
                  }
                  Say("after");
              }),
              "before after");
    EXPECT_EQ(OpenDescriptors(), openBefore);
}

// Started with its standard input closed, the program's next descriptor is 0: that one is a
// descriptor like any other.
TEST(QuietStderr, SilencesAlsoWithTheStandardInputClosed) {
    const int input = dup(STDIN_FILENO);
    ASSERT_GE(input, 0);
    const std::string said = StderrDuring([] {
        close(STDIN_FILENO);
        {
            QuietStderr quiet;
            Say("probing drivers ");
        }
        Say("after");
    });
    dup2(input, STDIN_FILENO);
    close(input);
    EXPECT_EQ(said, "after");
}

// Started with its standard input and error closed, the program's next descriptor is 0, and
// /dev/null lands there while SDL probes: it is closed again after.
TEST(QuietStderr, LeavesNoDescriptorOpenWhereTheStandardErrorIsClosed) {
    const int input = dup(STDIN_FILENO);
    const int errors = dup(STDERR_FILENO);
    ASSERT_GE(input, 0);
    ASSERT_GE(errors, 0);
    close(STDIN_FILENO);
    close(STDERR_FILENO);
    const std::size_t openBefore = OpenDescriptors();
    { QuietStderr quiet; }
    const std::size_t openAfter = OpenDescriptors();
    const bool inputStillClosed = !IsOpen(STDIN_FILENO);
    const bool errorsStillClosed = !IsOpen(STDERR_FILENO);
    dup2(input, STDIN_FILENO);
    dup2(errors, STDERR_FILENO);
    close(input);
    close(errors);
    EXPECT_EQ(openAfter, openBefore);
    EXPECT_TRUE(inputStillClosed);
    EXPECT_TRUE(errorsStillClosed);
}

}  // namespace
}  // namespace curvarium
