#include "platform/shell/system_shell.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/pc/pc.h"
#include "platform/shell/pty_process.h"
#include "platform/shell/shell_start_file.h"
#include "platform/shell/terminal_view.h"

namespace curvarium {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 25;
constexpr int kColumns = 80;
// The output counts as complete once the terminal has been quiet this long; a script then sees
// the same screen on every run.
constexpr int kQuietMs = 60;
// A program that never stops writing still lets keys through (Ctrl-C) this often.
constexpr int kLongestDrainMs = 250;
// A shell that reads its start-up files takes a while to show its first prompt; keys typed before
// it would be echoed ahead of the prompt.
constexpr int kFirstPromptMs = 3000;
// How long to wait for a key before looking at the terminal again.
constexpr double kKeyWaitSeconds = 0.03;

std::string UserShell() {
    const char* shell = std::getenv("SHELL");
    return shell && *shell ? shell : "/bin/sh";
}

class SystemShell : public CommandInterpreter {
  public:
    explicit SystemShell(std::string shell) : shell_(std::move(shell)) {}

    bool Run(Pc& pc) override {
        // All live only for this run: a RunEnded thrown from a keyboard call hangs up and reaps
        // the child on the way out, and then removes the start-up file.
        const std::string program = shell_.empty() ? UserShell() : shell_;
        ShellStartFile start(program);
        PtyProcess process;
        TerminalView view(kRows, kColumns);
        if (!process.Start(program, start.arguments(), start.environment(), kRows, kColumns,
                           "xterm"))
            return false;
        view.LoadScreen(pc);
        bool firstTime = true;
        for (;;) {
            const bool open = Drain(process, view, firstTime ? kFirstPromptMs : kQuietMs);
            firstTime = false;
            view.Show(pc);
            if (!open || process.Exited()) break;
            pc.WaitKeyPress(kKeyWaitSeconds);
            while (auto key = pc.PollKey()) process.Write(view.KeyBytes(*key));
        }
        // process hangs up and reaps the child as it goes. What the shell wrote last is not shown:
        // the menu's screen would cover it at once.
        return true;
    }

  private:
    std::string shell_;

    // Reads the child's output, waiting at most firstWaitMs for its first byte, until it has been
    // quiet for a moment; false once the terminal is closed.
    static bool Drain(PtyProcess& process, TerminalView& view, int firstWaitMs) {
        std::string bytes;
        bool open = process.Read(bytes, firstWaitMs);
        const auto start = Clock::now();  // the output began
        for (;;) {
            view.Feed(bytes);
            process.Write(view.TakeOutput());
            if (!open) return false;
            if (bytes.empty()) return true;  // quiet
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            if (elapsed.count() > kLongestDrainMs) return true;
            bytes.clear();
            open = process.Read(bytes, kQuietMs);
        }
    }
};

}  // namespace

std::unique_ptr<CommandInterpreter> MakeSystemShell(std::string shell) {
    return std::make_unique<SystemShell>(std::move(shell));
}

}  // namespace curvarium
