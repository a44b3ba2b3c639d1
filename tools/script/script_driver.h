#pragma once
// curvarium-script: runs the real program on the headless PC from a key script.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/launch.h"

namespace curvarium {

struct ScriptOptions {
    // The command-line tail, the adapter and memory of the PC, the printer target (empty:
    // CURVARIUM_PRINTER or the default file) and whether F10 finds a command interpreter (not
    // with --no-shell, as in the browser). No pacing: the clock is virtual.
    LaunchSettings launch;
    bool printerOffline = false;
    std::optional<std::uint64_t> printerFailsAt;  // bytes taken before the printer stops answering
    std::string outDir = ".";
    std::string openPath;        // an exercise file the fields start from
    std::string saveFieldsPath;  // where the fields are written as the run leaves them
    std::string scriptPath;
};

// Parses the command line; on a fault returns false with a message.
bool ParseScriptOptions(const std::vector<std::string>& args, ScriptOptions& options,
                        std::string& error);

// Runs the program; returns the exit code (2 for a malformed script, with the message on stderr).
int RunScriptDriver(const ScriptOptions& options);

}  // namespace curvarium
