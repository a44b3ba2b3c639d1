#pragma once
// A small file the program keeps under one name and writes anew each time (the fields of the
// last run): written whole into a new file beside it, then put in its place by a rename, so that
// a reader finds the old contents or the new, never a part.

#include <cstddef>
#include <optional>
#include <string>

namespace curvarium {

// Writes contents as path, making its folder (and the folders above) when missing. False, with
// the reason, when that could not be done; the old file is then as it was and nothing is left
// beside it.
bool ReplaceFile(const std::string& path, const std::string& contents, std::string& reason);

// The whole of a file of at most limit bytes; nothing, with the reason, when it cannot be read
// or is longer.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit,
                                         std::string& reason);

}  // namespace curvarium
