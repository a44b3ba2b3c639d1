// Time to plot five functions on the headless PC without pacing, from StartPlot to the
// study-menu line; and the two ways a graph comes back: restoring the saved strips, and the
// redraw from the column tables (command-line letter M).

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "core/program.h"
#include "graph/graph_save.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/pc.h"

namespace curvarium {
namespace {

constexpr const char* kFunctions[] = {"X^2-2", "SEN(X)/X", "5*(X-2*SEN(X))", "EXP(-X)/P",
                                      "-X^2+2*SEG(30)"};

// A started program with the five functions in F to J.
struct Session {
    explicit Session(const char* letter, const char* keys)
        : host(ParseScript(keys).items), program(pc, letter) {
        pc.AttachHost(&host);
        bench::StartAtMenu(program);
        for (int i = 0; i < 5; ++i)
            program.params.fieldText[static_cast<std::size_t>(7 + i)] = kFunctions[i];
    }
    Pc pc;
    HeadlessHost host;
    Program program;
};

// The study menu waits for its first key when the line is up: the run ends there.
void PlotFiveFunctions(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>("", "");
        state.ResumeTiming();
        bench::PlotToStudyMenu(session->program);
        benchmark::DoNotOptimize(session->program.columns.values.at(11, 620));
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PlotFiveFunctions)->Unit(benchmark::kMicrosecond);

void Restore(benchmark::State& state, const char* letter) {
    Session session(letter, "M");
    bench::PlotToStudyMenu(session.program);
    for (auto _ : state) {
        RestoreGraph(session.program);
        benchmark::DoNotOptimize(session.pc.frame().pixels().data());
    }
}
BENCHMARK_CAPTURE(Restore, strips, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restore, redraw_letter_m, "M")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curvarium

BENCHMARK_MAIN();
