#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "expr/arithmetic.h"
#include "expr/column_evaluator.h"
#include "expr/compile_core.h"
#include "expr/instruction_list.h"
#include "expr/single_math.h"
#include "expr/token_reduction.h"
#include "expr_text_generator.h"

namespace curvarium {
namespace {

constexpr float kUntouched = -7.0f;  // what a value keeps where the expression is not defined

std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// Evaluates e at every x of xs in batches of `batch` (the last one shorter), and checks every
// lane against the one-x evaluation and the token reduction: the same defined flag, the same
// value bit for bit, and the value left alone where there is none.
void ExpectBatchesMatch(const CompiledExpression& e, const std::vector<float>& xs,
                        std::size_t batch, const std::string& text) {
    std::vector<float> fast(xs.size(), kUntouched);
    std::unique_ptr<bool[]> fastOk(new bool[xs.size()]);
    for (std::size_t i = 0; i < xs.size(); ++i)
        fastOk[i] = RunInstructions(e.instructions, xs[i], fast[i]);
    // Every flag starts wrong, so a flag the batch does not write shows.
    std::vector<float> values(xs.size(), kUntouched);
    std::unique_ptr<bool[]> definedStore(new bool[xs.size()]);
    for (std::size_t i = 0; i < xs.size(); ++i) definedStore[i] = !fastOk[i];
    const std::span<bool> defined(definedStore.get(), xs.size());
    for (std::size_t start = 0; start < xs.size(); start += batch) {
        const std::size_t n = std::min(batch, xs.size() - start);
        EvaluateColumns(e, std::span(xs).subspan(start, n), std::span(values).subspan(start, n),
                        defined.subspan(start, n));
    }
    for (std::size_t i = 0; i < xs.size(); ++i) {
        float reduced = kUntouched;
        const bool reducedOk = ReduceTokens(e, xs[i], reduced);
        ASSERT_EQ(fastOk[i], reducedOk) << text << " at " << xs[i];
        ASSERT_EQ(Bits(fast[i]), Bits(reduced)) << text << " at " << xs[i];
        ASSERT_EQ(defined[i], fastOk[i])
            << text << " at " << xs[i] << " (batch " << batch << ", lane " << i << ")";
        ASSERT_EQ(Bits(values[i]), Bits(fast[i]))
            << text << " at " << xs[i] << ": " << values[i] << " vs " << fast[i] << " (batch "
            << batch << ", lane " << i << ")";
    }
}

// Batch sizes below, at and across the block of lanes, and the plot's 601 and 301 columns.
constexpr std::size_t kBatchSizes[] = {1, 7, 63, 64, 65, 130, 301, 601};

// The batch path agrees with the one-x evaluation and the token reduction on generated
// expressions, at edge values and random x, whatever the batch size.
TEST(ColumnEvaluation, MatchesOneXEvaluationOnGeneratedExpressions) {
    testing_support::TextGenerator generator(20240611);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> wide(-12.0f, 12.0f);
    const std::vector<float> edgeValues = {0.0f,  1.0f,   -1.0f,  0.5f,   -0.5f, 2.0f,
                                           90.0f, 1e-30f, 1e30f,  -8.0f,  -0.0f, 5000.0f,
                                           -3e9f, 1e-45f, 180.0f, -90.0f, 45.0f, 3.1415927f};
    int tried = 0, defined = 0, faulted = 0;
    while (tried < 20000) {
        const std::string text = generator.Expression(2);
        if (text.size() > 67) continue;
        ++tried;
        CompiledExpression e;
        ASSERT_EQ(CompileText(e, text), status::kOk) << text;
        std::vector<float> xs = edgeValues;
        while (xs.size() < 80) xs.push_back(wide(rng));
        const std::size_t batch =
            kBatchSizes[static_cast<std::size_t>(tried) % std::size(kBatchSizes)];
        ExpectBatchesMatch(e, xs, batch, text);
        if (::testing::Test::HasFatalFailure()) return;
        for (float x : xs) {
            float y = 0;
            (RunInstructions(e.instructions, x, y) ? defined : faulted) += 1;
        }
    }
    EXPECT_GT(defined, 500000);
    EXPECT_GT(faulted, 50000);
}

// Arguments where the polynomial of sine, cosine or tangent (in radians or degrees) cannot be
// used and the library takes over, found by search; and powers whose repeated product cannot be
// used. They sit among ordinary x so that the lanes that need the library are scattered.
// Whether single_math's sine (0), cosine (1) or tangent (2) uses its polynomial at v.
bool PolynomialUsable(int function, double v) {
    namespace sm = single_math::detail;
    if (!sm::Reducible(v)) return false;
    sm::Reduced a = sm::Reduce(v);
    if (function == 1) a.quadrant = (a.quadrant + 1) & 3;
    const double s = sm::SinPoly(a.r), c = sm::CosPoly(a.r);
    const double t = (a.quadrant & 1) ? -c / s : s / c;
    return sm::RoundsSafely(function == 2 ? t : sm::SineOfReduced(a));
}

std::vector<float> LibraryArguments() {
    std::vector<float> found;
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> near(-10.0f, 10.0f);
    int kinds[6] = {};
    for (int tries = 0; tries < 40000000 && found.size() < 48; ++tries) {
        const float x = tries % 2 ? near(rng) * 400.0f : near(rng);
        const double radians = arith::detail::ToRadians(x);
        const bool usable[6] = {PolynomialUsable(0, x),       PolynomialUsable(1, x),
                                PolynomialUsable(2, x),       PolynomialUsable(0, radians),
                                PolynomialUsable(1, radians), PolynomialUsable(2, radians)};
        for (int k = 0; k < 6; ++k) {
            if (!usable[k] && kinds[k] < 8) {
                ++kinds[k];
                found.push_back(x);
                break;
            }
        }
    }
    // Beyond the polynomials' range, and powers that overflow or round close to a midpoint.
    for (float x : {4096.5f, -5000.0f, 1e7f, -3e20f, 1e13f, -2e12f, 1.0000001f, 3e-39f})
        found.push_back(x);
    return found;
}

TEST(ColumnEvaluation, LanesThatNeedTheLibrary) {
    const std::vector<float> hard = LibraryArguments();
    ASSERT_GE(hard.size(), 40u);
    std::vector<float> xs;
    for (int i = 0; i < 601; ++i) {
        const float step = static_cast<float>(i) * 0.025f;
        xs.push_back(i % 11 == 3 ? hard[static_cast<std::size_t>(i / 11) % hard.size()]
                                 : -7.5f + step);
    }
    for (const char* text :
         {"SEN(X)", "COS(X)", "TAN(X)", "SEG(X)", "COG(X)", "TAG(X)", "X^3", "X^5-X^8", "(X+1)^7",
          "SEN(X)/X+TAG(X)^2", "ALO(X)", "EXP(X)", "X^2.5", "(-X)^X"}) {
        CompiledExpression e;
        ASSERT_EQ(CompileText(e, text), status::kOk) << text;
        for (std::size_t batch : kBatchSizes) ExpectBatchesMatch(e, xs, batch, text);
    }
}

// Expressions that are a constant or x alone, and ones that fault everywhere.
TEST(ColumnEvaluation, TrivialExpressions) {
    const std::vector<float> xs = {0.0f, -1.0f, 2.5f, 1e30f, -0.0f, 7.0f, 8.0f};
    for (const char* text : {"X", "3", "-X", "1/0", "LN(0)+X", "(X)", "2*SEG(30)"}) {
        CompiledExpression e;
        ASSERT_EQ(CompileText(e, text), status::kOk) << text;
        for (std::size_t batch : {std::size_t{1}, std::size_t{7}})
            ExpectBatchesMatch(e, xs, batch, text);
    }
}

// A short last block fills its spare lanes with its last x and reads nothing past the end of
// xs: here the columns end where the page ends, and the page after it cannot be read.
TEST(ColumnEvaluation, AShortBlockReadsNoXPastTheEnd) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* mapped =
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<unsigned char*>(mapped);
    ASSERT_EQ(mprotect(bytes + page, page, PROT_NONE), 0);
    constexpr std::size_t kCount = 7;
    float* xs = reinterpret_cast<float*>(bytes + page) - kCount;
    for (std::size_t i = 0; i < kCount; ++i) xs[i] = static_cast<float>(i);
    CompiledExpression e;
    ASSERT_EQ(CompileText(e, "2*X+1"), status::kOk);
    std::vector<float> values(kCount, kUntouched);
    bool defined[kCount] = {};
    EvaluateColumns(e, std::span<const float>(xs, kCount), values, defined);
    for (std::size_t i = 0; i < kCount; ++i) {
        EXPECT_TRUE(defined[i]);
        EXPECT_EQ(values[i], 2.0f * static_cast<float>(i) + 1.0f);
    }
    munmap(mapped, 2 * page);
}

}  // namespace
}  // namespace curvarium
