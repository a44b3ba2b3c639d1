#pragma once
// Files that are numbered so that no earlier one is ever overwritten: PREFIX-001EXT,
// PREFIX-002EXT, ..., the next number taken whenever a name is held by anything at all (a file,
// a folder, a symbolic link, even one that points nowhere).

#include <string>
#include <string_view>

#include "platform/files/new_file.h"

namespace curvarium {

struct NumberedNames {
    std::string prefix;       // PREFIX, with its folder
    std::string extension;    // ".pdf"
    bool plainFirst = false;  // PREFIX EXT itself is tried before the numbers
    int first = 1;
    int last = 9999;
    // PREFIX-NNNEXT (at least three digits).
    std::string At(int number) const;
};

// Writes bytes as the first of names that can be made new. When none can, reason says why: the
// system's reason at the name tried (path), or that every name up to the last is taken.
WrittenFile WriteNumberedFile(const NumberedNames& names, std::string_view bytes, mode_t mode,
                              const FileCalls& calls);

}  // namespace curvarium
