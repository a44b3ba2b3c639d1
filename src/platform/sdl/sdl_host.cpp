#include "platform/sdl/sdl_host.h"

namespace curvarium {

// Placeholder until the window lands.
std::unique_ptr<Host> CreateSdlHost(std::string& error) {
    error = "the window backend is not built yet";
    return nullptr;
}

}  // namespace curvarium
