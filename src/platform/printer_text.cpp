#include "platform/printer_text.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"

namespace curvarium {
namespace {

constexpr char kEsc = 27;
constexpr std::size_t kDefaultTabWidth = 8;

// Tab stops as columns counted from the left margin (0); empty: every eight columns.
std::size_t NextTabStop(const std::vector<std::size_t>& stops, std::size_t column) {
    for (std::size_t stop : stops)
        if (stop > column) return stop;
    if (!stops.empty()) return column;  // past the last stop a tab does nothing
    return (column / kDefaultTabWidth + 1) * kDefaultTabWidth;
}

}  // namespace

std::string PlainTextFromPrinterBytes(std::string_view bytes) {
    std::string out;
    std::string line;  // code page 437 bytes of the line being printed
    std::vector<std::size_t> stops;
    auto endLine = [&](std::string_view ending) {
        std::size_t end = line.find_last_not_of(' ');
        line.resize(end == std::string::npos ? 0 : end + 1);
        out += Utf8FromCp437(line);
        out += ending;
        line.clear();
    };
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (c == static_cast<unsigned char>(kEsc)) {
            if (++at >= bytes.size()) break;
            const char command = bytes[at];
            if (command == 'D') {
                // ESC D n1 n2 ... NUL: new tab stops, ascending.
                stops.clear();
                while (++at < bytes.size() && bytes[at] != 0) {
                    auto stop = static_cast<unsigned char>(bytes[at]);
                    if (stops.empty() || stop > stops.back()) stops.push_back(stop);
                }
            } else if (command == '@') {
                stops.clear();
            } else if (command == '!' || command == 'W' || command == '-' || command == 'w' ||
                       command == 'x' || command == 'k' || command == 'l' || command == 'Q' ||
                       command == 'R' || command == 't') {
                ++at;  // a command with one parameter byte that only changes the print
            }
            // ESC E/F (bold), ESC G/H (double strike) and the like: no parameter.
            continue;
        }
        if (c == '\n') {
            endLine("\n");
        } else if (c == '\r') {
            // A carriage return alone prints over the same line: the text goes on where it was.
            if (at + 1 < bytes.size() && bytes[at + 1] == '\n') continue;
        } else if (c == '\f') {
            endLine("\f");
        } else if (c == '\t') {
            line.resize(std::max(line.size(), NextTabStop(stops, line.size())), ' ');
        } else if (c >= 0x20) {
            line.push_back(static_cast<char>(c));
        }
        // Other control codes (shift out for double width, DC4, ...) change only the print.
    }
    if (!line.empty()) endLine("");
    return out;
}

}  // namespace curvarium
