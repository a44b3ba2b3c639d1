#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "expr/compile_core.h"
#include "expr/instruction_list.h"
#include "expr/token_reduction.h"

namespace curvarium {
namespace {

// Inputs kept from fuzzing the compiler (texts that fill the token table, deep nesting, control
// and high bytes): each must compile to a status and, when it compiles, evaluate the same way by
// the instruction list and by the token reduction.
TEST(FuzzRegressions, EveryKeptInputGivesAStatusAndAgreeingValues) {
    const std::filesystem::path dir =
        std::filesystem::path(CURVARIUM_TEST_DATA) / "fuzz-regressions";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        ++files;
        CompiledExpression e;
        const float s = CompileText(e, text);
        EXPECT_TRUE(s == 0 || s == 1 || s == 2 || s == 3 || s == 4 || s == 5 || s == 7 || s == 11)
            << entry.path();
        if (s != status::kOk) continue;
        for (float x : {0.0f, 1.0f, -1.0f, 0.5f, -2.5f, 3.0e7f, 90.0f}) {
            float reduced = 0, fast = 0;
            const bool reducedOk = ReduceTokens(e, x, reduced);
            ASSERT_EQ(RunInstructions(e.instructions, x, fast), reducedOk)
                << entry.path() << " " << x;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(reduced));
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace curvarium
