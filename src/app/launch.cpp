/*
 * Turns setting texts and command-line arguments into one LaunchSettings, then builds the machine
 * and the program from it and runs them. The readers for single settings change nothing when they
 * refuse a text, while ReadCommandLine may already have stored the arguments before the refused
 * one. Reading has to be finished before RunLaunched, which turns the exception that ends the run
 * into an exit code.
 */
#include "app/launch.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "app/field_values.h"
#include "app/startup.h"
#include "core/program.h"

namespace curvarium {
namespace {

std::string Upper(std::string text) {
    // The cast is needed because toupper is undefined for negative values, which bytes above 127
    // have where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// One wording for every setting: what was given, and what is taken.
std::string Refused(std::string_view name, const std::string& text, std::string_view takes) {
    return std::string(name) + " is \"" + text + "\": it takes " + std::string(takes);
}

bool IsExerciseFile(const std::string& arg) {
    const std::string ending = ".CURVARIUM";
    // The strict comparison leaves a bare ".curvarium" out; "graph.Curvarium" has 15 characters
    // and its last 10 match.
    return arg.size() > ending.size() && Upper(arg.substr(arg.size() - ending.size())) == ending;
}

}  // namespace

std::string EnvironmentSetting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::optional<std::string> ReadAdapter(std::string_view name, const std::string& text,
                                       LaunchSettings& settings) {
    if (text.empty()) return std::nullopt;
    std::optional<Adapter> adapter = AdapterNamed(Upper(text));
    if (!adapter) return Refused(name, text, "VGA, EGA, CGA or NONE");
    settings.pc.adapter = *adapter;
    return std::nullopt;
}

std::optional<std::string> ReadTraceMs(std::string_view name, const std::string& text,
                                       LaunchSettings& settings) {
    if (text.empty()) {
        // Set here because a fresh LaunchSettings holds 0, which means no pacing.
        settings.traceMs = kDefaultTraceMs;
        return std::nullopt;
    }
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "500ms" yields 500 and only the
    // end check refuses it; a number too large for long sets ec, and "-5" parses but is below 0.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxTraceMs)
        return Refused(name, text,
                       "a whole number of milliseconds from 0 to " + std::to_string(kMaxTraceMs) +
                           " (0 = no pacing)");
    settings.traceMs = static_cast<double>(value);
    return std::nullopt;
}

void ReadShell(const std::string& text, LaunchSettings& settings) {
    if (Upper(text) == "NONE") {
        settings.shellWanted = false;
    } else {
        settings.shell = text;
    }
}

std::optional<std::string> ReadScreenCopy(std::string_view name, const std::string& text,
                                          LaunchSettings& settings) {
    if (text.empty()) return std::nullopt;
    if (Upper(text) != "ALWAYS") return Refused(name, text, "always (or empty: in CGA only)");
    settings.screenCopyInEveryMode = true;
    return std::nullopt;
}

std::optional<std::string> ReadAudioGraph(std::string_view name, const std::string& text,
                                          LaunchSettings& settings) {
    const std::string word = Upper(text);
    if (!word.empty() && word != "ON" && word != "OFF") return Refused(name, text, "on or off");
    settings.audioGraph = word == "ON";
    return std::nullopt;
}

std::string UnknownOption(std::string_view program, std::string_view option) {
    return "unknown option " + std::string(option) + " (" + std::string(program) +
           " --help lists the options)";
}

std::string MissingValue(std::string_view option) {
    return std::string(option) + " needs a value";
}

// Goes from left to right and stops at the first --help, --version or refusal; later arguments are
// then not looked at and settings.letter is not written. For example, --printer out a b gives the
// printer "out" and the letter "a b".
std::optional<std::string> ReadCommandLine(const std::vector<std::string>& args,
                                           LaunchSettings& settings, CommandLineRequest& request) {
    request = CommandLineRequest::Run;
    std::string tail;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            request = CommandLineRequest::Help;
            return std::nullopt;
        }
        if (a == "--version") {
            request = CommandLineRequest::Version;
            return std::nullopt;
        }
        if (a == "--printer" || a == "--open") {
            // The next argument is the value even if it starts with "-"; ++i keeps the loop from
            // reading it again.
            if (i + 1 >= args.size()) return MissingValue(a);
            (a == "--printer" ? settings.printer : settings.openPath) = args[++i];
        } else if (a == "--last") {
            settings.openLast = true;
        } else if (IsExerciseFile(a)) {
            settings.openPath = a;
        } else if (!a.empty() && a[0] == '-') {
            return UnknownOption("curvarium", a);
        } else {
            tail += (tail.empty() ? "" : " ") + a;
        }
    }
    settings.letter = tail;
    return std::nullopt;
}

int RunLaunched(Host& host, const LaunchSettings& settings,
                const std::function<void(Pc&)>& fitOut) {
    Pc pc(settings.pc);
    pc.AttachHost(&host);
    fitOut(pc);
    // The Program works on this Pc by reference, so the Pc is built first and destroyed last.
    Program program(pc, settings.letter);
    program.sweepDurationMs = settings.traceMs;
    program.options.screenCopyInEveryMode = settings.screenCopyInEveryMode;
    program.keeping = settings.fields;
    try {
        RunProgram(program);
    } catch (const RunEnded& end) {
        // A run that ends before the menu started hands no fields on. The program is declared
        // outside the try block, so its fields can still be read here.
        if (program.keeping.menuStarted && program.keeping.atEnd)
            program.keeping.atEnd(CurrentFieldValues(program));
        return end.exitCode();
    }
}

}  // namespace curvarium
