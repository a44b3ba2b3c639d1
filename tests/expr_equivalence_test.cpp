#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "expr/compile_core.h"
#include "expr/instruction_list.h"
#include "expr/token_reduction.h"

namespace curvarium {
namespace {

// Random texts of the expression language, valid by construction (signs only after "(").
class TextGenerator {
  public:
    explicit TextGenerator(std::uint32_t seed) : rng_(seed) {}

    std::string Expression(int depth) {
        std::string out = Term(depth);
        for (int n = Pick(3); n > 0; --n) out += Pick("+-") + Term(depth);
        return out;
    }

  private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    std::string Pick(std::string_view chars) {
        return std::string(1,
                           chars[static_cast<std::size_t>(Pick(static_cast<int>(chars.size())))]);
    }

    std::string Term(int depth) {
        std::string out = Factor(depth);
        for (int n = Pick(3); n > 0; --n) out += Pick("*/^") + Factor(depth);
        return out;
    }

    std::string Factor(int depth) {
        static constexpr std::string_view kFunctions[] = {"SEN", "SEG", "ASE", "ASG", "COS", "COG",
                                                          "ACO", "ACG", "TAN", "TAG", "ATA", "ATG",
                                                          "ABS", "LOG", "ALO", "ALN", "LN",  "EXP"};
        const int choice = depth > 0 ? Pick(10) : Pick(5);
        switch (choice) {
            case 0:
            case 1:
                return "X";
            case 2:
                return Number();
            case 3:
                return Pick(3) == 0 ? "PI" : (Pick(2) == 0 ? "P" : "NE");
            case 4:
                return Number();
            case 5:
            case 6:
                return "(" + Sign() + Expression(depth - 1) + ")";
            default:
                return std::string(kFunctions[Pick(18)]) + "(" + Sign() + Expression(depth - 1) +
                       ")";
        }
    }

    std::string Sign() {
        const int s = Pick(6);
        return s == 0 ? "-" : s == 1 ? "+" : "";
    }

    std::string Number() {
        static constexpr std::string_view kNumbers[] = {
            "0", "1", "2", "3", "0.5", ".25", "10", "1.5", "100", "7.", "0.001", "45", "90"};
        return std::string(kNumbers[Pick(13)]);
    }

    std::mt19937 rng_;
};

// The instruction list prepared at compile time and the token reduction agree bit for bit, and
// fault at the same x, over many generated expressions.
TEST(InstructionList, MatchesTheTokenReduction) {
    TextGenerator generator(20240611);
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
            const bool fastOk = RunInstructions(e.program, x, fast);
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
