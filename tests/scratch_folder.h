#pragma once
// A test's own scratch folder.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace curvarium::testing {

// A folder of the running test's own under the temporary folder, made empty: named by the
// process and the test, so that neither two tests nor two suite runs at once share one.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + std::to_string(getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace curvarium::testing
