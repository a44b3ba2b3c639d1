#pragma once
// The one start of the three entry points (the window, the page and the script driver): the
// settings they read, one wording for a setting or an argument that cannot be used, and the PC,
// its host and the program put together and run to the end.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_keeping.h"
#include "platform/pc/pc.h"

namespace curvarium {

inline constexpr double kDefaultTraceMs = 500;
inline constexpr long kMaxTraceMs = 600000;

struct LaunchSettings {
    PcSettings pc;                       // the adapter and the memory of the PC
    std::string letter;                  // the command-line tail the program reads its letter from
    double traceMs = 0;                  // one trace across the screen; 0 = no pacing
    std::string printer;                 // the printer target; empty = the default one
    bool shellWanted = true;             // whether F10 may start a command interpreter
    std::string shell;                   // the interpreter F10 starts; empty = SHELL, else /bin/sh
    bool screenCopyInEveryMode = false;  // the report's screen copy in VGA and EGA too
    bool audioGraph = false;             // F2 plays the graph, the walks and studies sound
    FieldKeeping fields;                 // the fields put in at the start, kept and shared
    std::string openPath;                // an exercise file to fill the fields from
    bool openLast = false;               // fill the fields as the last window run left them
};

// A setting's value, empty when it is not set: an empty setting is the same as none.
std::string EnvironmentSetting(const char* name);

// Each reader takes a setting's text as the user gave it under name (CURVARIUM_ADAPTER, the
// page's adapter, the driver's --adapter); empty text keeps the default. It returns the one-line
// message, without the program's name, when the text cannot be used.

// VGA, EGA, CGA or NONE, in any case.
std::optional<std::string> ReadAdapter(std::string_view name, const std::string& text,
                                       LaunchSettings& settings);
// A whole number of milliseconds from 0 (no pacing) to kMaxTraceMs; empty: kDefaultTraceMs.
std::optional<std::string> ReadTraceMs(std::string_view name, const std::string& text,
                                       LaunchSettings& settings);
// A program to start for F10, or none (any case): F10 then starts nothing.
void ReadShell(const std::string& text, LaunchSettings& settings);
// When the report offers its screen copy: ALWAYS (any case) in every graphics mode; empty: in
// the CGA modes only.
std::optional<std::string> ReadScreenCopy(std::string_view name, const std::string& text,
                                          LaunchSettings& settings);
// The audio graph: on or off (any case); empty: off.
std::optional<std::string> ReadAudioGraph(std::string_view name, const std::string& text,
                                          LaunchSettings& settings);

// The message for an argument that starts with "-" and is no option of program.
std::string UnknownOption(std::string_view program, std::string_view option);
std::string MissingValue(std::string_view option);

// What the window program's command line asks for besides the settings.
enum class CommandLineRequest { Run, Help, Version };

// Reads the window program's arguments: --printer TARGET, --open FILE, --last, --help (or -h),
// --version. An argument that ends in ".curvarium" (any case; the desktop hands a file so) is
// the same as --open with it. The others, joined with blanks, are the command-line tail; an
// argument that starts with "-" and is no option is refused with its message.
std::optional<std::string> ReadCommandLine(const std::vector<std::string>& args,
                                           LaunchSettings& settings, CommandLineRequest& request);

// Builds the PC from the settings, attaches the host, lets fitOut connect the peripherals (printer,
// screen copies, command interpreter) and runs the program until it ends; returns its exit code.
int RunLaunched(Host& host, const LaunchSettings& settings, const std::function<void(Pc&)>& fitOut);

}  // namespace curvarium
