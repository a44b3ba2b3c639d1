// Time of the derivative graphs (F, G) and the integral function (H) over the default axes on the
// headless PC without pacing: the whole walk over the graph and the derived curve's own screen,
// from the study's start to its return (the pause is answered at once).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "core/program.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/pc.h"
#include "study/derivative_graph.h"
#include "study/integral_function.h"

namespace curvarium {
namespace {

// A started program with one function plotted on the default axes, the study menu's state set
// as the option box leaves it.
struct Session {
    explicit Session(const char* function, const char* option) : host({}), program(pc) {
        pc.AttachHost(&host);
        bench::StartAtMenu(program);
        program.params.fieldText[7] = function;
        bench::PlotToStudyMenu(program);
        program.study.activeSlots[1] = 7;
        program.study.studyOption = option;
        program.study.yRange = program.params.yUpper - program.params.yLower;
    }
    Pc pc;
    HeadlessHost host;
    Program program;
};

void Study(benchmark::State& state, const char* function, const char* option, const char* keys,
           void (*study)(Program&)) {
    Session session(function, option);
    for (auto _ : state) {
        state.PauseTiming();
        // The keys the study reads: the start value for H, then C at the pause.
        auto host = std::make_unique<HeadlessHost>(ParseScript(keys).items);
        session.pc.AttachHost(host.get());
        session.pc.Locate(1, 1);
        state.ResumeTiming();
        study(session.program);
        benchmark::DoNotOptimize(session.program.results.resultY.data());
        state.PauseTiming();
        if (session.program.study.studyOutcome != StudyOutcome::kDone)
            state.SkipWithError("the study did not end");
        session.pc.AttachHost(&session.host);
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(Study, F_square, "X^2", "F", "C", DerivativeGraph)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Study, G_square, "X^2", "G", "C", DerivativeGraph)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Study, F_sine_over_x, "SEN(X)/X", "F", "C", DerivativeGraph)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Study, H_square_from_0, "X^2", "H", "0{ENTER}C", IntegralFunction)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Study, H_cosine_from_minus_7, "COS(X)", "H", "-7{ENTER}C", IntegralFunction)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curvarium

BENCHMARK_MAIN();
