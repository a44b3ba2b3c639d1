/*
 * Turns the exercise file's text into named values and back, and finds the path of the last run's
 * file. Names and values are not checked against the menu here, so an unknown name passes through.
 */
#include "app/field_file.h"

#include "app/launch.h"

namespace curvarium {
namespace {

std::string_view Trimmed(std::string_view text) {
    // The carriage return counts as blank because lines are cut at the line feed alone; files with
    // CRLF endings then read the same.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<NamedValue> ParseFieldFile(std::string_view text, std::vector<std::string>& notes) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte order mark
    std::vector<NamedValue> values;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Everything from the first # is dropped, so a value cannot hold one. A line with only a
        // comment becomes empty but still counts in number.
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            notes.push_back("línea " + std::to_string(number) +
                            ": falta el signo = (NOMBRE = VALOR)");
            continue;
        }
        // The first = splits the line: "F =" gives an empty value, and "F = A = B" gives "A = B".
        values.push_back({std::string(Trimmed(line.substr(0, equals))),
                          std::string(Trimmed(line.substr(equals + 1)))});
    }
    return values;
}

std::string FieldFileText(const std::vector<NamedValue>& values) {
    std::string text = "# CURVARIUM: los campos del menú (NOMBRE = VALOR)\n";
    for (const NamedValue& value : values) {
        text += value.name + " =";
        if (!value.value.empty()) text += " " + value.value;
        text += "\n";
    }
    return text;
}

std::string LastFieldsPath() {
    std::string folder = EnvironmentSetting("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as the XDG base directory specification asks.
    if (folder.empty() || folder[0] != '/') {
        const std::string home = EnvironmentSetting("HOME");
        if (home.empty()) return "";
        folder = home + "/.local/state";
    }
    return folder + "/curvarium/campos.curvarium";
}

}  // namespace curvarium
