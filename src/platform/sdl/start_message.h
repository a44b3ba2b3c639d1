#pragma once
// A setting or an argument the window program cannot use is said in one line on the standard
// error; started from the desktop's menu there is no terminal to read it on, so the same line
// is shown in a message box as well.

#include <string>

namespace curvarium {

// Whether the line needs a box: the standard error is no terminal, and the video driver is one
// that shows windows (not SDL's dummy or offscreen driver, under which nobody could close it).
bool WantsMessageBox(bool stderrIsTerminal, const std::string& videoDriver);

// WantsMessageBox for this process: its standard error and SDL_VIDEODRIVER.
bool StartMessageWantsBox();

// Shows the line in a message box when StartMessageWantsBox says so.
void ShowStartMessage(const std::string& utf8);

}  // namespace curvarium
