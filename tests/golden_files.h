#pragma once
// The one switch of the golden files (text transcripts and reference images under tests/data):
// CURVARIUM_UPDATE_GOLDEN=1 makes the tests rewrite each file they compare with, instead of
// comparing, and name every file they rewrote on stderr. Review the rewritten files with git diff.

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace curvarium::testing {

inline bool UpdatingGoldenFiles() {
    const char* update = std::getenv("CURVARIUM_UPDATE_GOLDEN");
    return update && std::string_view(update) == "1";
}

inline void NoteGoldenFileRewritten(const std::string& path) {
    std::cerr << "golden file rewritten: " << path << "\n";
}

}  // namespace curvarium::testing
