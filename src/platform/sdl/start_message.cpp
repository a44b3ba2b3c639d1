/*
 * Decides from the standard error and the SDL video driver whether a start message also needs a
 * box, and shows it.
 */
#include "platform/sdl/start_message.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

namespace curvarium {

bool WantsMessageBox(bool stderrIsTerminal, const std::string& videoDriver) {
    return !stderrIsTerminal && videoDriver != "dummy" && videoDriver != "offscreen";
}

bool StartMessageWantsBox() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // getenv gives null when the variable is unset, and a std::string must not be built from null.
    return WantsMessageBox(isatty(STDERR_FILENO) == 1, driver ? driver : "");
}

void ShowStartMessage(const std::string& utf8) {
    if (!StartMessageWantsBox()) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "CURVARIUM", utf8.c_str(), nullptr);
}

}  // namespace curvarium
