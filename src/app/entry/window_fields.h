#pragma once
// The window's fields from outside: an exercise file (--open) or those its last run left
// (--last), what of them is left out, and on leaving the fields kept for the next --last.

#include <optional>
#include <string>
#include <vector>

#include "app/launch.h"

namespace curvarium {

// The fields the run starts with, into settings.fields.startValues: those of the exercise file
// asked for (which must be readable: else the message that refuses it), or those the last run
// left (none when there are none yet). Lines the file cannot give are added to notes, each with
// the file's path.
std::optional<std::string> OpenFields(LaunchSettings& settings, std::vector<std::string>& notes);

// The line said over the picture for the fields left out of the start (notes, one each): the
// first, and how many more the standard error lists; empty when there are none.
std::string LeftOutNotice(const std::vector<std::string>& notes);

// Keeps the fields for --last (LastFieldsPath); a state folder that cannot be written is said
// on the standard error.
void KeepFields(const std::vector<NamedValue>& values);

}  // namespace curvarium
