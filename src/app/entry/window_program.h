#pragma once
// The window program from its arguments to its exit status: the settings of its command line and
// environment, the fields from outside, the window, and the PC fitted out with its printer and
// command interpreter. main hands it its arguments; the window tests hand it a window of SDL's
// dummy driver and a host of their own around it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc/host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/start_message.h"

namespace curvarium {

// What the program does outside itself, as the window program does it.
struct WindowCalls {
    // Opens the window: nothing and a one-line reason when no display can be opened.
    std::function<std::unique_ptr<SdlHost>(std::string& error, const SdlHostOptions& options)>
        openWindow = [](std::string& error, const SdlHostOptions& options) {
            return CreateSdlHost(error, options);
        };
    // The host the program runs on, given its window: the window itself.
    std::function<Host&(SdlHost& window)> hostOf = [](SdlHost& window) -> Host& { return window; };
    // Shows a line that stops the start in a box, when nobody reads the standard error.
    std::function<void(const std::string& utf8)> showMessage = ShowStartMessage;
};

// Runs the window program with its arguments (those after the program's name): help and version
// on the standard output, what stops the start and each field left out on the standard error.
// Returns the exit status: the program's own, 2 for an argument or a setting that cannot be used,
// 1 when no window can be opened.
int WindowProgram(const std::vector<std::string>& args, const WindowCalls& calls = {});

}  // namespace curvarium
