#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "expr/compile_core.h"
#include "expr/instruction_list.h"
#include "expr/token_reduction.h"
#include "expr_text_generator.h"

namespace curvarium {
namespace {

// The instruction list prepared at compile time and the token reduction agree bit for bit, and
// fault at the same x, over many generated expressions.
TEST(InstructionList, MatchesTheTokenReduction) {
    testing_support::TextGenerator generator(20240611);
    std::mt19937 xs(7);
    std::uniform_real_distribution<float> wide(-12.0f, 12.0f);
    const float edgeValues[] = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 2.0f, 90.0f, 1e-30f, 1e30f, -8.0f};
    int tried = 0, defined = 0, faulted = 0;
    while (tried < 20000) {
        // Texts of the sizes the program accepts (field and calculator line).
        const std::string text = generator.Expression(2);
        if (text.size() > 67) continue;
        ++tried;
        CompiledExpression e;
        ASSERT_EQ(CompileText(e, text), status::kOk) << text;
        for (int j = 0; j < 16; ++j) {
            const float x = j < 10 ? edgeValues[j] : wide(xs);
            float reduced = -7.0f, fast = -7.0f;
            const bool reducedOk = ReduceTokens(e, x, reduced);
            const bool fastOk = RunInstructions(e.instructions, x, fast);
            ASSERT_EQ(reducedOk, fastOk) << text << " at " << x;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(reduced), std::bit_cast<std::uint32_t>(fast))
                << text << " at " << x << ": " << reduced << " vs " << fast;
            (reducedOk ? defined : faulted) += 1;
        }
    }
    // The generator is meant to produce valid texts; make sure the comparison saw enough of both.
    EXPECT_GT(defined, 100000);
    EXPECT_GT(faulted, 10000);
}

}  // namespace
}  // namespace curvarium
