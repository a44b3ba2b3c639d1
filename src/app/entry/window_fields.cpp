/*
 * Carries the menu's fields between files and a window run: OpenFields fills startValues before
 * the run, and KeepFields writes the final values to LastFieldsPath, where --last looks for them.
 */
#include "app/entry/window_fields.h"

#include <iostream>

#include "app/field_file.h"
#include "platform/files/replaced_file.h"

namespace curvarium {

std::optional<std::string> OpenFields(LaunchSettings& settings, std::vector<std::string>& notes) {
    std::string path = settings.openPath;
    if (path.empty() && settings.openLast) path = LastFieldsPath();
    if (path.empty()) return std::nullopt;
    std::string reason;
    std::optional<std::string> text = ReadSmallFile(path, kFieldFileLimit, reason);
    if (!text) {
        // Only a file asked for by name stops the start; with --last there may be no earlier run,
        // so the reason is just reported.
        if (!settings.openPath.empty()) return "cannot open " + reason;
        std::cerr << "curvarium: no fields of a last run to reopen (" << reason << ")\n";
        return std::nullopt;
    }
    std::vector<std::string> fileNotes;
    settings.fields.startValues = ParseFieldFile(*text, fileNotes);
    for (const std::string& note : fileNotes) notes.push_back(path + ": " + note);
    return std::nullopt;
}

std::string LeftOutNotice(const std::vector<std::string>& notes) {
    if (notes.empty()) return "";
    std::string notice = "No se pone " + notes.front();
    // Three notes give the first one followed by "(y 2 más)".
    if (notes.size() > 1) notice += " (y " + std::to_string(notes.size() - 1) + " más)";
    return notice;
}

void KeepFields(const std::vector<NamedValue>& values) {
    const std::string path = LastFieldsPath();
    std::string reason;
    if (!path.empty() && !ReplaceFile(path, FieldFileText(values), reason))
        std::cerr << "curvarium: the fields could not be kept: " << reason << "\n";
}

}  // namespace curvarium
