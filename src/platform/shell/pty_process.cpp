#include "platform/shell/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/shell/pty_outcome.h"
#include "platform/shell/signal_one.h"

extern char** environ;

namespace curvarium {
namespace {

// Whether the setting NAME=VALUE is one of the names in settings.
bool NamedIn(const char* setting, const std::vector<std::string>& settings) {
    for (const std::string& s : settings) {
        const std::size_t name = s.find('=') + 1;
        if (std::strncmp(setting, s.c_str(), name) == 0) return true;
    }
    return false;
}

// The child's environment: the parent's, with the terminal type the emulator understands and the
// settings asked for.
std::vector<std::string> ChildEnvironment(const std::string& term,
                                          const std::vector<std::string>& extra) {
    std::vector<std::string> settings = extra;
    settings.insert(settings.end(), {"TERM=" + term, "COLUMNS=", "LINES="});
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        if (!NamedIn(*e, settings)) env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    env.push_back("TERM=" + term);
    return env;
}

// The child's part of a start, after the fork: runs the program, or reports through the pipe why
// it could not. Returns only then, with the status the child ends with.
int RunInChild(const std::string& program, char* const* argv, char* const* envp,
               const int report[2]) {
    close(report[0]);
    // The program's own files (window, audio, logs) are not the shell's business.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    // Nor are the signals it was started with ignored or blocked (nohup, a background job):
    // Ctrl-C must interrupt the commands typed in the shell, as in any terminal.
    for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvpe(program.c_str(), argv, envp);
    int error = errno;
    [[maybe_unused]] ssize_t n = write(report[1], &error, sizeof error);
    return 127;
}

}  // namespace

PtyProcess::~PtyProcess() {
    HangUp();
}

bool PtyProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, int rows, int columns,
                       const std::string& term) {
    HangUp();
    // Everything the child needs is prepared before the fork: after it only exec and _exit.
    std::vector<std::string> env = ChildEnvironment(term, environment);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child reports a failed exec through this pipe; a successful exec closes it unread.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;

    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    // The child ends in the statement that runs it: none of the parent's part below ever runs in
    // a copy of this process, holding its window and files, whatever went wrong.
    if (pid == 0) _exit(RunInChild(program, argv.data(), envp.data(), report));
    close(report[1]);
    int error = 0;
    ssize_t reported;
    do {
        reported = read(report[0], &error, sizeof error);
    } while (reported < 0 && errno == EINTR);
    close(report[0]);
    master_ = master;
    child_ = pid;
    if (reported > 0) {
        HangUp();
        return false;
    }
    fcntl(master_, F_SETFL, O_NONBLOCK);  // a new terminal has no other status flags
    return true;
}

bool PtyProcess::Read(std::string& out, int waitMs) {
    if (master_ < 0) return false;
    pollfd fd{master_, POLLIN, 0};
    int ready = poll(&fd, 1, waitMs);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) out.append(buffer, static_cast<std::size_t>(got));
    return OpenAfterRead(got, errno);
}

void PtyProcess::Write(std::string_view bytes) {
    while (master_ >= 0 && !bytes.empty()) {
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        switch (AfterWrite(written, errno)) {
            case WriteOutcome::kWritten:
                bytes.remove_prefix(static_cast<std::size_t>(written));
                break;
            case WriteOutcome::kFull: {
                // Room comes as the child reads. A signal only interrupts the wait.
                pollfd fd{master_, POLLOUT, 0};
                int ready;
                do {
                    ready = poll(&fd, 1, 100);
                } while (ready < 0 && errno == EINTR);
                if (ready <= 0) return;  // the child does not read: drop the rest
                break;
            }
            case WriteOutcome::kInterrupted:
                break;
            case WriteOutcome::kGiveUp:
                return;
        }
    }
}

bool PtyProcess::Exited() {
    if (child_ < 0) return true;
    int status = 0;
    pid_t r = waitpid(child_, &status, WNOHANG);
    if (r == child_ || (r < 0 && errno == ECHILD)) {
        child_ = -1;
        return true;
    }
    return false;
}

void PtyProcess::HangUp() {
    if (master_ >= 0) {
        close(master_);  // the terminal hangs up: its processes get SIGHUP
        master_ = -1;
    }
    // Only a child not reaped yet is signalled: the id of one that has been (by Exited, or by the
    // system where SIGCHLD is ignored) may be another process's by now. And only the child:
    // SignalOne never takes an id that kill would send to a group or to every process.
    if (Exited()) return;
    SignalOne(child_, SIGHUP);
    SignalOne(child_, SIGCONT);
    for (int i = 0; i < 50; ++i) {
        if (Exited()) return;
        usleep(10000);
    }
    SignalOne(child_, SIGKILL);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
}

}  // namespace curvarium
