#pragma once
// The exercise file: the menu's fields as a small UTF-8 text, one "NAME = VALUE" line per field
// (the names of field_values.h), "#" beginning a comment; blank lines are left alone. The same
// text keeps the fields of the last window run in the user's state folder.

#include <string>
#include <string_view>
#include <vector>

#include "core/field_keeping.h"

namespace curvarium {

// Files with an exercise's fields are small: a longer one is no such file.
inline constexpr std::size_t kFieldFileLimit = 64 * 1024;

// The named values of the text, in their order; a line that is no "NAME = VALUE" is noted (in
// Spanish, by its number) and skipped.
std::vector<NamedValue> ParseFieldFile(std::string_view text, std::vector<std::string>& notes);

// The text of a file that gives the fields these values.
std::string FieldFileText(const std::vector<NamedValue>& values);

// Where the window keeps the fields of its last run: $XDG_STATE_HOME/curvarium/, else
// ~/.local/state/curvarium/; empty when neither is set.
std::string LastFieldsPath();

}  // namespace curvarium
