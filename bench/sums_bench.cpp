// The definite integral and the arc length over the whole X axis of the default plot of X^2,
// limits typed and checked, limit lines, area lines or thick arc and the running value drawn;
// and the walks of the intervals of growth and of concavity. All on the headless PC without
// pacing, the study procedure called directly over the finished graph.

#include <benchmark/benchmark.h>

#include <string_view>

#include "bench_support.h"
#include "core/program.h"
#include "graph/graph_save.h"
#include "graph/study_prompts.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/pc.h"
#include "study/integral.h"
#include "study/intervals.h"

namespace curvarium {
namespace {

// A program that has plotted X^2 on the default axes and waits on the study-menu line.
struct PlottedSquare {
    PlottedSquare() : host(ParseScript("").items), program(pc) {
        pc.AttachHost(&host);
        bench::StartAtMenu(program);
        program.params.fieldText[7] = "X^2";
        bench::PlotToStudyMenu(program);
        ListActiveSlots(program);
    }
    void Type(std::string_view keys) {
        for (char c : keys) pc.PushKey(Key::Char(static_cast<std::uint8_t>(c)));
    }
    Pc pc;
    HeadlessHost host;
    Program program;
};

void WholeAxisSum(benchmark::State& state, bool arcLength) {
    PlottedSquare session;
    for (auto _ : state) {
        session.Type("-7.5\r7.5\r");
        session.program.study.arcLengthMode = arcLength;
        session.program.pc.Locate(1, 1);
        Integral(session.program);
        benchmark::DoNotOptimize(session.program.study.studyOutcome);
    }
    if (session.program.study.studyOutcome != StudyOutcome::kDone)
        state.SkipWithError("the sum did not finish");
}
BENCHMARK_CAPTURE(WholeAxisSum, definite_integral, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeAxisSum, arc_length, true)->Unit(benchmark::kMicrosecond);

void IntervalWalk(benchmark::State& state, const char* option) {
    PlottedSquare session;
    session.program.study.studyOption = option;
    for (auto _ : state) {
        session.program.pc.Locate(1, 1);
        Intervals(session.program);
        benchmark::DoNotOptimize(session.program.study.studyOutcome);
    }
}
BENCHMARK_CAPTURE(IntervalWalk, growth, "B")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IntervalWalk, concavity, "D")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curvarium

BENCHMARK_MAIN();
