// Speed of the expression language: evaluation over the 601 columns of a default plot (x from
// -7.5 to 7.5 in steps of 0.025) and compilation, with muparser on the same expressions as a
// reference when it is available.
//
//   build-release/expr_bench --benchmark_counters_tabular=true
//
// "per_eval" is the time of one evaluation, "per_compile" the time of one compilation.
// eval/curvarium is the one-x evaluation with the status protocol (as the calculator and the
// studies use it), eval/batch the plot engine's road: all 601 columns in one EvaluateColumns
// call. muparser is shown both ways too: one Eval per x, and its bulk mode over an array of x.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "core/program.h"
#include "expr/column_evaluator.h"
#include "expr/compile_core.h"
#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/token_reduction.h"
#include "platform/pc/pc.h"

#ifdef CURVARIUM_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

using namespace curvarium;

struct Case {
    const char* text;      // as typed in the program
    const char* muparser;  // the same expression in muparser's syntax
};

constexpr std::array<Case, 9> kCases{{
    {"x^2-2", "x^2-2"},
    {"SEN(X)/X", "sin(x)/x"},
    {"5*(X-2*SEN(X))", "5*(x-2*sin(x))"},
    {"EXP(-X)/P", "exp(-x)/3.141593"},
    {"-X^2+2*SEG(30)", "-(x^2)+2*sin(30*3.141593/180)"},
    {"(SEN(X))+(X*(X+1))", "(sin(x))+(x*(x+1))"},
    {"X^3-3*X^2+2*X-1/(X+0.5)", "x^3-3*x^2+2*x-1/(x+0.5)"},
    {"((((X+1)*(X-1))/((X+2)*(X-2)))^2)", "((((x+1)*(x-1))/((x+2)*(x-2)))^2)"},
    {"SEN(3.1416/2)+3*(TAN(3.1416/6))^(1/2)-3^(1/3)/(LOG(24/3)-3)",
     "sin(3.1416/2)+3*(tan(3.1416/6))^(1/2)-3^(1/3)/(log10(24/3)-3)"},
}};

constexpr int kColumns = 601;

// The world x of every plotted column of the default axes.
std::vector<float> ColumnXs() {
    std::vector<float> xs;
    for (int i = 0; i < kColumns; ++i) {
        float step = static_cast<float>(i) * 0.025f;
        xs.push_back(-7.5f + step);
    }
    return xs;
}

void SetPerItem(benchmark::State& state, const char* name, int perIteration) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(state.iterations()) * perIteration,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The program's own road: the status protocol around EvaluateExpression at every column.
void EvaluateProgram(benchmark::State& state, const Case& c) {
    Pc pc;
    Program program(pc);
    CompileExpression(program, c.text);
    if (program.evalStatus != status::kOk) state.SkipWithError("does not compile");
    const std::vector<float> xs = ColumnXs();
    for (auto _ : state) {
        for (float x : xs) {
            program.evalStatus = status::kEvaluating;
            float y = 0;
            EvaluateExpression(program, x, y);
            benchmark::DoNotOptimize(y);
        }
        program.evalStatus = status::kOk;
    }
    SetPerItem(state, "per_eval", kColumns);
}

// The plot engine's road: the 601 columns of one function in one batch.
void EvaluateBatch(benchmark::State& state, const Case& c) {
    Pc pc;
    Program program(pc);
    CompileExpression(program, c.text);
    if (program.evalStatus != status::kOk) state.SkipWithError("does not compile");
    const std::vector<float> xs = ColumnXs();
    std::array<float, kColumns> values{};
    std::array<bool, kColumns> defined{};
    for (auto _ : state) {
        EvaluateColumns(program.expression, xs, values, defined);
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(defined.data());
        benchmark::ClobberMemory();
    }
    SetPerItem(state, "per_eval", kColumns);
}

// The literal token reduction that defines the values, for comparison.
void EvaluateByReduction(benchmark::State& state, const Case& c) {
    CompiledExpression e;
    if (CompileText(e, c.text) != status::kOk) state.SkipWithError("does not compile");
    const std::vector<float> xs = ColumnXs();
    for (auto _ : state) {
        for (float x : xs) {
            float y = 0;
            benchmark::DoNotOptimize(ReduceTokens(e, x, y));
            benchmark::DoNotOptimize(y);
        }
    }
    SetPerItem(state, "per_eval", kColumns);
}

void CompileProgram(benchmark::State& state, const Case& c) {
    Pc pc;
    Program program(pc);
    const std::string text = c.text;
    for (auto _ : state) {
        CompileExpression(program, text);
        benchmark::DoNotOptimize(program.expression);
    }
    SetPerItem(state, "per_compile", 1);
}

#ifdef CURVARIUM_HAVE_MUPARSER
void EvaluateMuparser(benchmark::State& state, const Case& c) {
    mu::Parser parser;
    double x = 0;
    parser.DefineVar("x", &x);
    parser.SetExpr(c.muparser);
    parser.Eval();
    const std::vector<float> xs = ColumnXs();
    for (auto _ : state) {
        for (float column : xs) {
            x = column;
            double y = parser.Eval();
            benchmark::DoNotOptimize(y);
        }
    }
    SetPerItem(state, "per_eval", kColumns);
}

// muparser's bulk mode: the variable is an array, one Eval call fills an array of results.
void EvaluateMuparserBulk(benchmark::State& state, const Case& c) {
    mu::Parser parser;
    std::vector<double> x(kColumns), y(kColumns);
    const std::vector<float> xs = ColumnXs();
    for (int i = 0; i < kColumns; ++i)
        x[static_cast<std::size_t>(i)] = xs[static_cast<std::size_t>(i)];
    parser.DefineVar("x", x.data());
    parser.SetExpr(c.muparser);
    parser.Eval();
    for (auto _ : state) {
        parser.Eval(y.data(), kColumns);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    SetPerItem(state, "per_eval", kColumns);
}

void CompileMuparser(benchmark::State& state, const Case& c) {
    double x = 0;
    for (auto _ : state) {
        mu::Parser parser;
        parser.DefineVar("x", &x);
        parser.SetExpr(c.muparser);
        benchmark::DoNotOptimize(parser.Eval());
    }
    SetPerItem(state, "per_compile", 1);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        const Case& c = kCases[i];
        const std::string tag = std::to_string(i + 1) + ":" + c.text;
        benchmark::RegisterBenchmark(("eval/curvarium/" + tag).c_str(), EvaluateProgram, c);
        benchmark::RegisterBenchmark(("eval/batch/" + tag).c_str(), EvaluateBatch, c);
#ifdef CURVARIUM_HAVE_MUPARSER
        benchmark::RegisterBenchmark(("eval/muparser/" + tag).c_str(), EvaluateMuparser, c);
        benchmark::RegisterBenchmark(("eval/muparser_bulk/" + tag).c_str(), EvaluateMuparserBulk,
                                     c);
#endif
        benchmark::RegisterBenchmark(("eval/reduction/" + tag).c_str(), EvaluateByReduction, c);
    }
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        const Case& c = kCases[i];
        const std::string tag = std::to_string(i + 1) + ":" + c.text;
        benchmark::RegisterBenchmark(("compile/curvarium/" + tag).c_str(), CompileProgram, c);
#ifdef CURVARIUM_HAVE_MUPARSER
        benchmark::RegisterBenchmark(("compile/muparser/" + tag).c_str(), CompileMuparser, c);
#endif
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
