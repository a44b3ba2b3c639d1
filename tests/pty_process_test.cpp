#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/shell/pty_process.h"

namespace curvarium {
namespace {

// A bound on waiting for a child that has gone wrong, never reached by one that works.
constexpr auto kPatience = std::chrono::seconds(10);

// Reads until the terminal closes.
std::string ReadToClose(PtyProcess& process) {
    std::string out;
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end && process.Read(out, 100)) {
    }
    return out;
}

// Reads until the output holds text; false when it does not come.
bool ReadUntil(PtyProcess& process, std::string& out, const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (out.find(text) == std::string::npos && std::chrono::steady_clock::now() < end)
        if (!process.Read(out, 100)) break;
    return out.find(text) != std::string::npos;
}

// The child closes the terminal a moment before it has exited.
bool ExitsSoon(PtyProcess& process) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!process.Exited())
        if (std::chrono::steady_clock::now() > end) return false;
    return true;
}

bool Gone(pid_t pid) {
    return kill(pid, 0) == -1 && errno == ESRCH;
}

std::size_t OpenFiles() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

std::filesystem::path TemporaryFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("curvarium-pty-" + std::to_string(getpid()) + "-" + name);
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Environment settings for the length of a test, put back afterwards.
class Settings {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value, 1);
    }
    ~Settings() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

bool StartShell(PtyProcess& process, const std::string& command,
                const std::vector<std::string>& environment = {}, int rows = 25, int columns = 80) {
    return process.Start("/bin/sh", {"-c", command}, environment, rows, columns, "xterm");
}

// Before any test: a program started runs in a child. Were it run in place of this process, the
// test run would end here with the program's failure, whatever the tests after would have seen.
class StartsInAChild : public ::testing::Environment {
  public:
    void SetUp() override {
        PtyProcess process;
        EXPECT_TRUE(process.Start("/bin/sh", {"-c", "exit 99"}, {}, 25, 80, "xterm"));
        EXPECT_TRUE(ReadToClose(process).empty());
    }
};
[[maybe_unused]] ::testing::Environment* const kStartsInAChild =
    ::testing::AddGlobalTestEnvironment(new StartsInAChild);

TEST(PtyProcess, TheChildSeesItsTerminalsSizeAndTypeAndTheSettingsGiven) {
    Settings settings;
    settings.Set("COLUMNS", "132");
    settings.Set("LINES", "50");
    settings.Set("TERM", "dumb");
    settings.Set("CURVARIUM_PTY", "parent");
    settings.Set("CURVARIUM_PTY_LONGER", "kept");
    PtyProcess process;
    // The command fails at its end: were this process itself to become the child, the test run
    // would end with that failure.
    ASSERT_TRUE(StartShell(process,
                           "stty size; echo \"<$TERM|${COLUMNS-none}|${LINES-none}|$CURVARIUM_PTY|"
                           "$CURVARIUM_PTY_LONGER>\"; exit 7",
                           {"CURVARIUM_PTY=given"}, 24, 90));
    const std::string out = ReadToClose(process);
    EXPECT_NE(out.find("24 90\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("<xterm|none|none|given|kept>"), std::string::npos) << out;
}

// Started under nohup, from a script's background or from a thread that blocks signals, the
// program hands none of that to the shell; nor any file of its own.
TEST(PtyProcess, TheChildStartsWithDefaultSignalsNoneBlockedAndNoneOfOurFiles) {
    std::vector<std::pair<int, struct sigaction>> old;
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGRTMAX}) {
        struct sigaction ignore {
        }, was{};
        ignore.sa_handler = SIG_IGN;
        sigaction(sig, &ignore, &was);
        old.emplace_back(sig, was);
    }
    sigset_t block, wasBlocked;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    sigaddset(&block, SIGRTMAX);
    pthread_sigmask(SIG_BLOCK, &block, &wasBlocked);
    const int own = open("/dev/null", O_RDONLY);  // not closed on exec
    ASSERT_GE(own, 3);

    // Not a shell, which would clear some of it itself.
    PtyProcess process;
    const bool started =
        process.Start("grep", {"-E", "^Sig(Ign|Blk)", "/proc/self/status"}, {}, 25, 80, "xterm");
    PtyProcess shell;
    const bool shellStarted = StartShell(
        shell, "[ -e /proc/$$/fd/" + std::to_string(own) + " ] && echo our-file-open; echo done");
    pthread_sigmask(SIG_SETMASK, &wasBlocked, nullptr);
    for (const auto& [sig, was] : old) sigaction(sig, &was, nullptr);
    close(own);
    ASSERT_TRUE(started && shellStarted);
    const std::string out = ReadToClose(process);
    EXPECT_NE(out.find("SigBlk:\t0000000000000000"), std::string::npos) << out;
    EXPECT_NE(out.find("SigIgn:\t0000000000000000"), std::string::npos) << out;
    const std::string files = ReadToClose(shell);
    EXPECT_EQ(files.find("our-file-open"), std::string::npos) << files;
    EXPECT_NE(files.find("done"), std::string::npos) << files;
}

TEST(PtyProcess, WhatIsWrittenReachesTheChildAndItsAnswerComesBack) {
    PtyProcess process;
    ASSERT_TRUE(StartShell(process, "read line; echo \"<$line>\""));
    process.Write("abc\r");
    const std::string out = ReadToClose(process);
    EXPECT_NE(out.find("<abc>"), std::string::npos) << out;
    EXPECT_TRUE(ExitsSoon(process));
}

// A text longer than the terminal holds at once reaches a child that reads it, all of it.
// before: what the child does before it starts reading.
bool SendsALongTextWhole(const std::string& before = "") {
    PtyProcess process;
    if (!StartShell(process, "stty raw -echo; echo ready; " + before + "head -c 100000 | wc -c"))
        return false;
    std::string out;
    if (!ReadUntil(process, out, "ready")) return false;
    process.Write(std::string(100000, 'x'));
    out = ReadToClose(process);
    return out.find("100000") != std::string::npos;
}

TEST(PtyProcess, ALongTextReachesAChildThatReadsIt) {
    EXPECT_TRUE(SendsALongTextWhole());
}

// Once the child has gone, reading says so and writing gives up, every time.
TEST(PtyProcess, AfterTheChildHasGoneReadsAreClosedAndWritesGiveUp) {
    PtyProcess process;
    ASSERT_TRUE(StartShell(process, "echo hola"));
    std::string out;
    out = ReadToClose(process);
    EXPECT_NE(out.find("hola"), std::string::npos) << out;
    EXPECT_FALSE(process.Read(out, 0));
    // More than the terminal holds: nobody will ever make room.
    process.Write(std::string(1 << 20, 'x'));
    EXPECT_TRUE(ExitsSoon(process));
    process.HangUp();
    EXPECT_FALSE(process.Read(out, 0));
    process.Write("ignored\r");

    PtyProcess never;
    EXPECT_FALSE(never.Read(out, 0));
    EXPECT_TRUE(never.Exited());
    never.Write("ignored\r");
}

// A terminal hung up is closed once: the files that take its number later stay open when the
// process goes.
TEST(PtyProcess, AHungUpTerminalIsClosedOnlyOnce) {
    std::vector<int> files;
    {
        PtyProcess process;
        ASSERT_TRUE(StartShell(process, "exit 0"));
        process.HangUp();
        for (int i = 0; i < 16; ++i) files.push_back(open("/dev/null", O_RDONLY));
    }
    for (int fd : files) {
        EXPECT_NE(fcntl(fd, F_GETFD), -1) << "file " << fd;
        close(fd);
    }
}

// A child that reads nothing does not hold the program: what does not fit is dropped. A terminal
// in raw mode keeps all it is given (and its echo waits to be read); one that reads lines drops
// what does not fit in a line.
TEST(PtyProcess, WritingToAChildThatReadsNothingGivesUp) {
    for (const char* mode : {"stty raw; ", ""}) {
        PtyProcess process;
        ASSERT_TRUE(StartShell(process, std::string(mode) + "echo ready; exec sleep 120"));
        std::string out;
        ASSERT_TRUE(ReadUntil(process, out, "ready")) << mode;
        process.Write(std::string(1 << 20, 'x'));
        process.HangUp();
        EXPECT_TRUE(process.Exited()) << mode;
    }
}

// Where the program has SIGCHLD ignored its children are reaped by the system: ended is ended,
// and running is running.
TEST(PtyProcess, ChildrenReapedByTheSystemAreSeenToEnd) {
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &ignore, &old);
    PtyProcess ending, running;
    const bool started = StartShell(ending, "exit 0") && StartShell(running, "exec sleep 30");
    const bool ended = started && ExitsSoon(ending);
    // Right after the wait that found no child: nothing in between has changed errno.
    const bool stillRunning = !running.Exited();
    running.HangUp();
    sigaction(SIGCHLD, &old, nullptr);
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(stillRunning);
}

TEST(PtyProcess, AProgramThatCannotStartLeavesNothingOpen) {
    const std::size_t before = OpenFiles();
    PtyProcess process;
    EXPECT_FALSE(process.Start("/nonexistent/curvarium-shell", {}, {}, 25, 80, "xterm"));
    EXPECT_EQ(OpenFiles(), before);
    EXPECT_TRUE(process.Exited());
}

// With (almost) no file left to open, for the report pipe or for the terminal, the start fails
// and holds none of the files it took.
TEST(PtyProcess, WithoutFilesToOpenTheStartFailsAndHoldsNone) {
    rlimit old{};
    getrlimit(RLIMIT_NOFILE, &old);
    rlimit low = old;
    low.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const std::size_t before = OpenFiles();
    for (int free : {0, 1, 2, 3}) {
        std::vector<int> taken;
        for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
        for (int i = 0; i < free && !taken.empty(); ++i) {
            close(taken.back());
            taken.pop_back();
        }
        PtyProcess process;
        const bool started = process.Start("/bin/true", {}, {}, 25, 80, "xterm");
        for (int fd : taken) close(fd);
        EXPECT_FALSE(started) << free << " files free";
        EXPECT_EQ(OpenFiles(), before) << free << " files free";
    }
    setrlimit(RLIMIT_NOFILE, &old);
}

// However the terminal is given up, the child ends and is reaped, also one that ignores the
// hang-up signal and every other it can.
struct Ending {
    const char* name;
    std::function<void(std::optional<PtyProcess>&)> end;
};

class PtyEndings : public ::testing::TestWithParam<Ending> {};

TEST_P(PtyEndings, EndAndReapAChildThatIgnoresTheHangUp) {
    std::optional<PtyProcess> process;
    process.emplace();
    ASSERT_TRUE(StartShell(
        *process,
        "trap '' HUP INT QUIT TERM USR1 USR2; echo \"pid=$$=\"; while :; do sleep 1; done"));
    std::string out;
    ASSERT_TRUE(ReadUntil(*process, out, "=\r\n")) << out;
    const pid_t child = std::stoi(out.substr(out.find("pid=") + 4));
    GetParam().end(process);
    EXPECT_TRUE(Gone(child)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PtyEndings,
    ::testing::Values(Ending{"HungUp", [](std::optional<PtyProcess>& p) { p->HangUp(); }},
                      Ending{"Destroyed", [](std::optional<PtyProcess>& p) { p.reset(); }},
                      Ending{"StartedAgain",
                             [](std::optional<PtyProcess>& p) {
                                 EXPECT_TRUE(StartShell(*p, "exit 0"));
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// A child that saves its work on the hang-up (a shell its history) is given a moment for it
// before it is killed.
TEST(PtyProcess, AChildIsGivenAMomentToAnswerTheHangUp) {
    const std::filesystem::path note = TemporaryFile("saved");
    std::filesystem::remove(note);
    PtyProcess process;
    ASSERT_TRUE(StartShell(process, "trap 'sleep 0.1; echo saved > " + note.string() +
                                        "; exit 0' HUP; echo ready; while :; do sleep 0.05; done"));
    std::string out;
    ASSERT_TRUE(ReadUntil(process, out, "ready"));
    process.HangUp();
    EXPECT_EQ(Contents(note), "saved\n");
    std::filesystem::remove(note);
}

// The terminal's own hang-up reaches only the processes it controls: a child that has left it
// (and stopped, even) is still sent the signal, and woken to take it.
TEST(PtyProcess, AChildThatLeftTheTerminalAndStoppedStillGetsTheHangUp) {
    if (access("/usr/bin/perl", X_OK) != 0) GTEST_SKIP() << "no perl";
    const std::filesystem::path note = TemporaryFile("hup");
    std::filesystem::remove(note);
    PtyProcess process;
    // TIOCNOTTY leaves the controlling terminal; as the session's leader the child would get
    // the hang-up it causes, so it ignores that one.
    ASSERT_TRUE(process.Start(
        "/usr/bin/perl",
        {"-e",
         "$SIG{HUP} = 'IGNORE'; ioctl(STDIN, 0x5422, 0) or die 'notty'; $| = 1;"
         "$SIG{HUP} = sub { open(my $f, '>', $ARGV[0]); print $f \"hup\\n\"; close $f; exit 0 };"
         "print \"pid=$$=\\n\"; kill 'STOP', $$; sleep 60;",
         note.string()},
        {}, 25, 80, "xterm"));
    std::string out;
    ASSERT_TRUE(ReadUntil(process, out, "=\r\n")) << out;
    const pid_t child = std::stoi(out.substr(out.find("pid=") + 4));
    // Stopped before the hang-up comes.
    const std::string stat = "/proc/" + std::to_string(child) + "/stat";
    for (int i = 0; i < 500; ++i) {
        const std::string s = Contents(stat);
        if (s.find(") T ") != std::string::npos) break;
        usleep(10000);
    }
    ASSERT_NE(Contents(stat).find(") T "), std::string::npos) << Contents(stat);
    process.HangUp();
    EXPECT_EQ(Contents(note), "hup\n");
    EXPECT_TRUE(Gone(child));
    std::filesystem::remove(note);
}

// Signals that interrupt the program's calls (a timer's, say) change nothing: a program that
// cannot start is still told apart from one that starts, and reading goes on.
TEST(PtyProcess, InterruptingSignalsChangeNothing) {
    struct sigaction tick {
    }, old{};
    tick.sa_handler = [](int) {};
    sigemptyset(&tick.sa_mask);
    tick.sa_flags = 0;  // no SA_RESTART: blocking calls fail with EINTR
    sigaction(SIGALRM, &tick, &old);
    // A long PATH makes the search of a missing program outlast many ticks.
    std::string path;
    for (int i = 0; i < 3000; ++i) path += "/nonexistent/curvarium-" + std::to_string(i) + ":";
    Settings settings;
    settings.Set("PATH", (path + std::getenv("PATH")).c_str());
    itimerval every{{0, 200}, {0, 200}};
    setitimer(ITIMER_REAL, &every, nullptr);

    for (int i = 0; i < 5; ++i) {
        PtyProcess missing;
        EXPECT_FALSE(missing.Start("curvarium-no-such-program", {}, {}, 25, 80, "xterm"));
    }
    PtyProcess process;
    const bool started = StartShell(process, "echo ready; sleep 0.3; echo done");
    std::string out;
    const bool ready = started && ReadUntil(process, out, "ready");
    // Quiet for a while: the wait for output is interrupted, the terminal still open.
    const bool open = ready && process.Read(out, 200);
    const bool done = open && ReadUntil(process, out, "done");
    // The child is slow to read: the wait for room is interrupted many times.
    const bool whole = SendsALongTextWhole("sleep 0.3; ");
    // A child that has to be killed is still reaped when the wait for its end is interrupted.
    bool reaped = true;
    for (int i = 0; i < 30; ++i) {
        PtyProcess stubborn;
        std::string said;
        if (!StartShell(stubborn, "trap '' HUP; echo \"pid=$$=\"; while :; do sleep 1; done") ||
            !ReadUntil(stubborn, said, "=\r\n")) {
            reaped = false;
            break;
        }
        const pid_t child = std::stoi(said.substr(said.find("pid=") + 4));
        stubborn.HangUp();
        reaped = reaped && Gone(child);
    }

    itimerval stop{};
    setitimer(ITIMER_REAL, &stop, nullptr);
    sigaction(SIGALRM, &old, nullptr);
    EXPECT_TRUE(started);
    EXPECT_TRUE(ready) << out;
    EXPECT_TRUE(open) << out;
    EXPECT_TRUE(done) << out;
    EXPECT_TRUE(whole);
    EXPECT_TRUE(reaped);
}

}  // namespace
}  // namespace curvarium
