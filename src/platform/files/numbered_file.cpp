/*
 * Tries names in turn and lets the exclusive create in WriteNewFile tell whether each is free, so
 * no earlier check can go stale.
 */
#include "platform/files/numbered_file.h"

#include <cstdio>

namespace curvarium {

std::string NumberedNames::At(int number) const {
    char digits[16];
    // 7 gives "-007" and 1234 gives "-1234".
    std::snprintf(digits, sizeof digits, "-%03d", number);
    return prefix + digits + extension;
}

WrittenFile WriteNumberedFile(const NumberedNames& names, std::string_view bytes, mode_t mode,
                              const FileCalls& calls) {
    if (names.plainFirst) {
        WrittenFile file = WriteNewFile(names.prefix + names.extension, bytes, mode, calls);
        if (!file.taken) return file;
    }
    for (int n = names.first; n <= names.last; ++n) {
        WrittenFile file = WriteNewFile(names.At(n), bytes, mode, calls);
        // A failure other than a taken name also ends the search and is returned.
        if (!file.taken) return file;
    }
    return {
        names.At(names.last),
        "every name from " + names.At(names.first) + " to " + names.At(names.last) + " is taken",
        true};
}

}  // namespace curvarium
