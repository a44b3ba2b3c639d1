#pragma once
// The page's address settings (?adapter=EGA&trace=0&screen_copy=always), which the page hands
// over as the window's environment settings (CURVARIUM_ADAPTER, CURVARIUM_TRACE_MS,
// CURVARIUM_SCREEN_COPY): read as the window reads them, by their names in the address. Plain
// code, so that the native tests check it too.

#include <optional>
#include <string>

#include "app/launch.h"

namespace curvarium {

// A setting of the address that cannot be used, said twice.
struct PageRefusal {
    std::string line;  // the usual one line, without the program's name (the browser's console)
    std::string page;  // in Spanish, on the page, above its button that starts with the defaults
};

// Reads the page's settings into settings, in the address's order: adapter, trace, screen_copy;
// the first that cannot be used is refused and nothing more is read.
std::optional<PageRefusal> ReadPageSettings(LaunchSettings& settings);

}  // namespace curvarium
