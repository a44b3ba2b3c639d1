#pragma once
// A child process on a pseudo-terminal: started, fed, read and always reaped.

#include <sys/types.h>
#include <string>
#include <vector>

namespace curvarium {

class PtyProcess {
  public:
    PtyProcess() = default;
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;
    // Hangs up a child that is still running and reaps it.
    ~PtyProcess();

    // Runs program (a path, or a name looked up in PATH) with the given arguments as an
    // interactive login-less shell on a new terminal of the given size, with TERM set to term and
    // the NAME=VALUE settings of environment in place of the program's own. False when it cannot
    // be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, int rows, int columns,
               const std::string& term);

    // Reads what the child wrote, waiting at most waitMs (real time) for the first byte. Appends
    // to out; false once the terminal is closed (the child and everything it started are gone).
    bool Read(std::string& out, int waitMs);
    void Write(std::string_view bytes);
    // True once the child has exited (it is then reaped).
    bool Exited();
    // Closes the terminal, sends SIGHUP and, if the child does not go, SIGKILL; reaps it.
    void HangUp();

  private:
    int master_ = -1;
    pid_t child_ = -1;
};

}  // namespace curvarium
