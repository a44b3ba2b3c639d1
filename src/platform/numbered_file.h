#pragma once
// Names for files that are numbered so that no earlier one is ever overwritten.

#include <string>

namespace curvarium {

// The first of PREFIX-001EXT, PREFIX-002EXT, ... that does not exist yet; empty when all 9999
// are taken.
std::string NextFreeNumberedPath(const std::string& prefix, const std::string& extension);

}  // namespace curvarium
