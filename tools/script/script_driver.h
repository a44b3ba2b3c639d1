#pragma once
// curvarium-script: runs the real program on the headless PC from a key script.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace curvarium {

struct ScriptOptions {
    std::string letter;           // the command-line tail handed to the program
    std::string adapter = "VGA";  // VGA, EGA, CGA or NONE
    bool lowMemory = false;
    std::string printerPath;  // empty: CURVARIUM_PRINTER or the default file
    bool printerOffline = false;
    std::optional<std::uint64_t> printerFailsAt;  // bytes taken before the printer stops answering
    std::uint64_t failingAllocations = 0;         // bit n-1: the n-th image buffer cannot be had
    bool noShell = false;  // the command interpreter cannot be started (as in the browser)
    std::string outDir = ".";
    std::string scriptPath;
};

// Parses the command line; on a fault returns false with a message.
bool ParseScriptOptions(const std::vector<std::string>& args, ScriptOptions& options,
                        std::string& error);

// Runs the program; returns the exit code (2 for a malformed script, with the message on stderr).
int RunScriptDriver(const ScriptOptions& options);

}  // namespace curvarium
