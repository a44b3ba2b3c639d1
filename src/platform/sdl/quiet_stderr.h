#pragma once
// Keeps the standard error stream quiet while SDL probes for display and sound drivers: the
// system libraries it tries (ALSA without a sound card, Wayland without a compositor) print
// lines of their own that mean nothing to the user, who is told in one line when a window
// cannot be opened and hears no beep when there is no sound card.

#include <fcntl.h>
#include <unistd.h>

namespace curvarium {

class QuietStderr {
  public:
    QuietStderr() {
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace curvarium
