/*
 * Scans lpoptions text a line at a time to find the default queue or the options of one queue.
 * EachLine cuts lines into views with Word, drops those with another keyword or no name, and
 * passes the rest to a callback. In both lookups a later matching line replaces an earlier one,
 * and the answer is copied into a string of its own.
 */
#include "platform/printing/lp_options.h"

#include <cctype>

namespace curvarium {
namespace {

// The members are views into the scanned text, so an LpLine must not outlive it.
struct LpLine {
    std::string_view keyword;  // Default or Dest, as written
    std::string_view name;     // the queue, with /INSTANCE when there is one
    std::string_view options;
};

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Word(std::string_view& rest) {
    std::size_t start = 0;
    while (start < rest.size() && IsBlank(rest[start])) ++start;
    std::size_t end = start;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    // With only blanks left, word and rest both end up empty; from "Dest lab media=A4" it takes
    // "Dest" and leaves " lab media=A4".
    std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Calls use for each Default or Dest line, in order.
template <typename Use>
void EachLine(std::string_view text, Use&& use) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        LpLine parsed;
        parsed.keyword = Word(line);
        if (!SameWord(parsed.keyword, "Default") && !SameWord(parsed.keyword, "Dest")) continue;
        parsed.name = Word(line);
        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
        while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
        parsed.options = line;
        if (!parsed.name.empty()) use(parsed);
    }
}

}  // namespace

std::string LpDefaultQueue(std::string_view text) {
    std::string queue;
    EachLine(text, [&](const LpLine& line) {
        if (!SameWord(line.keyword, "Default")) return;
        // An instance such as "lab/draft" clears the queue an earlier Default line gave.
        queue = line.name.find('/') == std::string_view::npos ? std::string(line.name) : "";
    });
    return queue;
}

std::string LpQueueOptions(std::string_view text, std::string_view queue) {
    std::string options;
    // Queue names are compared without case, as the print server compares them.
    EachLine(text, [&](const LpLine& line) {
        // The name still carries its instance, so "lab/draft" does not match "lab".
        if (SameWord(line.name, queue)) options = std::string(line.options);
    });
    return options;
}

}  // namespace curvarium
