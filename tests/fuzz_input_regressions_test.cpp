// The inputs kept from fuzzing the key-script parser and the plot-parameter texts, run through
// the same checks as the fuzz targets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/parameter_check.h"
#include "fuzz/script_check.h"

namespace curvarium {
namespace {

template <typename Check>
void EveryKeptInputPasses(const char* folder, Check check) {
    const std::filesystem::path dir = std::filesystem::path(CURVARIUM_TEST_DATA) / folder;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        ++files;
        EXPECT_EQ(check(input), "") << entry.path();
    }
    EXPECT_GT(files, 0);
}

TEST(FuzzInputRegressions, KeyScripts) {
    EveryKeptInputPasses("fuzz-script",
                         [](const std::string& s) { return fuzz::CheckScriptText(s); });
}

TEST(FuzzInputRegressions, PlotParameterTexts) {
    EveryKeptInputPasses("fuzz-parameters",
                         [](const std::string& s) { return fuzz::CheckParameterEdits(s); });
}

}  // namespace
}  // namespace curvarium
