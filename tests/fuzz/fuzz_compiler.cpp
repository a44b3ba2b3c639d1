// Arbitrary bytes into the compiler; whatever compiles is evaluated at a few x both by the
// instruction list and by the token reduction, which must agree bit for bit.

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "expr/compile_core.h"
#include "expr/instruction_list.h"
#include "expr/token_reduction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curvarium;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CompiledExpression e;
    const float result = CompileText(e, text);
    if (result != status::kOk) return 0;
    if (e.tokenCount < 1 || e.tokenCount > CompiledExpression::kCapacity || e.maxDepth < 1)
        std::abort();
    for (float x : {0.0f, 1.0f, -1.0f, 0.5f, -2.5f, 3.0e7f, -1.0e-20f, 90.0f}) {
        float reduced = 0, fast = 0;
        const bool reducedOk = ReduceTokens(e, x, reduced);
        const bool fastOk = RunInstructions(e.instructions, x, fast);
        if (reducedOk != fastOk) std::abort();
        if (std::bit_cast<std::uint32_t>(reduced) != std::bit_cast<std::uint32_t>(fast))
            std::abort();
    }
    return 0;
}
