// curvarium-soak: seeded random sessions of the real program on the headless PC, with the
// invariants checked at every key. A session that breaks one is written out as a key script
// that curvarium-script replays.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "soak/soak_session.h"

// Weak, so the program also links without a sanitizer runtime; the address is then null, which is
// why main tests it before the call.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

using namespace curvarium;
using namespace curvarium::soak;

// A session that neither finishes nor polls (a loop that never looks at the keyboard) is caught
// by this real-time limit.
constexpr unsigned kSessionSeconds = 120;

// The script is written first, because the signal raised again under its default action ends the
// process. Raising it, instead of exiting, keeps the signal visible in the exit status.
void OnFatalSignal(int sig) {
    WriteLiveScript(sig == SIGALRM ? "hang: the session ran out of real time" : "crash");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// The sanitizer runtime calls this as it is about to end the process itself, so nothing is raised
// here.
void OnSanitizerDeath() {
    WriteLiveScript("sanitizer report");
}

struct Options {
    long sessions = 100;
    int keys = 1000;
    long long totalKeys = 0;  // 0: as many as the sessions make
    std::uint64_t seed = 1;
    std::string out = "soak-findings";
};

// Reads the arguments in pairs, an option and its value: for "--keys 500" the inner ++i steps onto
// 500 and the loop's ++i onto the next option. On false, an empty error (a final --help) makes
// main print the usage alone.
bool Parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            error = a == "--help" ? "" : a + " needs a value";
            return false;
        }
        const std::string v = args[++i];
        char* end = nullptr;
        const long long n = std::strtoll(v.c_str(), &end, 10);
        // The whole value must be digits that strtoll accepts: "12x" stops at the x and fails. The
        // test for an empty value is needed because strtoll would leave end on the terminator
        // there too.
        const bool number = !v.empty() && *end == '\0' && n >= 0;
        // Handled before the number test, since a directory name need not be a number.
        if (a == "--out") {
            o.out = v;
            continue;
        }
        if (!number) {
            error = a + " needs a whole number";
            return false;
        }
        if (a == "--sessions") {
            o.sessions = static_cast<long>(n);
        } else if (a == "--keys" && n >= 1 && n <= 10000000) {
            o.keys = static_cast<int>(n);
        } else if (a == "--total-keys") {
            o.totalKeys = n;
        } else if (a == "--seed") {
            o.seed = static_cast<std::uint64_t>(n);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << (error.empty() ? "" : "curvarium-soak: " + error + "\n")
                  << "usage: curvarium-soak [--sessions N] [--keys PER_SESSION] "
                     "[--total-keys N] [--seed FIRST] [--out DIR]\n";
        return 2;
    }
    std::filesystem::create_directories(options.out);
    const std::string crashPath =
        (std::filesystem::path(options.out) / "crash-script.txt").string();
    // Opened before the first session so that a signal handler finds a descriptor ready and has no
    // file to open. If the open fails, live scripts keep going to stderr.
    const int crashFd = ::open(crashPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (crashFd >= 0) SetLiveScriptOutput(crashFd);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM})
        std::signal(sig, OnFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnSanitizerDeath);

    const auto start = std::chrono::steady_clock::now();
    long long keys = 0, polls = 0, reports = 0, ended = 0, findings = 0, studyWaits = 0;
    std::array<long long, 5> waits{};
    unsigned long long mostPolls = 0;
    long sessions = 0;
    for (long i = 0; i < options.sessions; ++i) {
        // Looked at between sessions, so the total can be overshot: with a limit of 2500 and
        // sessions of 1000 keys, the third still runs and the sum becomes 3000. The session count
        // remains a limit as well.
        if (options.totalKeys > 0 && keys >= options.totalKeys) break;
        // Seeds run on from the first one: --seed 5 --sessions 3 uses 5, 6 and 7. One session can
        // thus be repeated alone by its own seed with the same --keys.
        const SessionSetup setup =
            SetupFromSeed(options.seed + static_cast<std::uint64_t>(i), options.keys);
        ::alarm(kSessionSeconds);
        // The alarm is set anew for each session and cancelled after it. When it fires, the whole
        // run ends through OnFatalSignal, as a loop that never comes back to the host can't be
        // left by an exception.
        const SessionResult r = RunSession(setup);
        ::alarm(0);
        ++sessions;
        keys += static_cast<long long>(r.keys);
        polls += static_cast<long long>(r.polls);
        reports += r.reports;
        studyWaits += static_cast<long long>(r.studyWaits);
        // Indexed by ScreenContext, so the order of that enum has to match the labels in the
        // summary below.
        for (std::size_t c = 0; c < waits.size(); ++c)
            waits[c] += static_cast<long long>(r.waits[c]);
        ended += r.programEnded;
        if (r.mostPollsWithoutWait > mostPolls) mostPolls = r.mostPollsWithoutWait;
        if (r.findingKind.empty()) continue;
        ++findings;
        const std::string name = "soak-" + std::to_string(setup.seed) + ".txt";
        const std::filesystem::path path = std::filesystem::path(options.out) / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its replay command is printed.
        std::ofstream(path, std::ios::binary) << ScriptText(r.script) << "\n";
        std::cout << "FINDING seed " << setup.seed << " (" << r.findingKind << "): " << r.finding
                  << "\n  replay: SHELL=/bin/true curvarium-script " << ReplayOptions(setup) << " "
                  << path.string() << "\n";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "sessions " << sessions << ", keys " << keys << ", polls " << polls << ", reports "
              << reports << ", sessions the program ended " << ended
              << ", most polls without a wait " << mostPolls << ", findings " << findings << ", "
              << seconds << " s, "
              << static_cast<long long>(static_cast<double>(keys) / (seconds > 0 ? seconds : 1))
              << " keys/s\nwaits for a key: menu " << waits[0] << ", initialise question "
              << waits[1] << ", other boxes over the menu " << waits[2] << ", graph screens "
              << waits[3] << " (in a study or after one " << studyWaits << "), other text screens "
              << waits[4] << "\n";
    if (crashFd >= 0) {
        ::close(crashFd);
        // Reached when no fatal signal ended the run, so the file holds no crash and goes. After a
        // crash it stays behind.
        std::filesystem::remove(crashPath);
    }
    // Exit status 0 means no findings and 1 at least one; 2 is kept for a bad command line.
    return findings == 0 ? 0 : 1;
}
