#pragma once
// The window backend. This header names no SDL type, so the program's code can start it without
// seeing SDL.

#include <memory>
#include <string>

#include "platform/host.h"

namespace curvarium {

// Opens the window; nothing and a one-line reason when no display can be opened.
std::unique_ptr<Host> CreateSdlHost(std::string& error);

}  // namespace curvarium
