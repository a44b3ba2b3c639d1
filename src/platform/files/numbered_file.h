#pragma once
// Names for files that are numbered so that no earlier one is ever overwritten.

#include <string>

namespace curvarium {

// The first of PREFIX-001EXT, PREFIX-002EXT, ... (from number first on) that does not exist yet;
// empty when all up to 9999 are taken.
std::string NextFreeNumberedPath(const std::string& prefix, const std::string& extension,
                                 int first = 1);

}  // namespace curvarium
