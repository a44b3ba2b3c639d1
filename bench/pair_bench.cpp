// The studies of two functions on the headless PC without pacing, drawing included: the
// intersection sweep over the default axes where the curves never meet (every column saves the
// screen column, draws and erases its cursor, none pauses), and the area between the curves over
// the whole X axis (both limits typed, every column shaded).

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_support.h"
#include "core/program.h"
#include "pair/area_between.h"
#include "pair/intersections.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"

namespace curvarium {
namespace {

// Types the keys it is given one at a time, each when the program waits for a key (a key pushed
// at once would be taken by the sweep's look for ESC); a wait with nothing left ends the run.
class TypingHost : public Host {
  public:
    void Type(std::string_view keys) { pending_.append(keys); }
    void Poll(Pc&) override {}
    void Wait(Pc& pc, std::optional<std::uint64_t>) override {
        if (pending_.empty()) throw RunEnded(0);
        pc.PushKey(Key::Char(static_cast<std::uint8_t>(pending_.front())));
        pending_.erase(0, 1);
    }
    std::uint64_t NowMs() override { return 0; }
    void Beep(Pc&) override {}
    void Delay(Pc&, double) override {}

  private:
    std::string pending_;
};

// A program with two functions plotted, left at the study-menu line.
struct PlottedPair {
    PlottedPair(const char* first, const char* second) : program(pc) {
        pc.AttachHost(&host);
        bench::StartAtMenu(program);
        program.params.fieldText[7] = first;
        program.params.fieldText[8] = second;
        bench::PlotToStudyMenu(program);
    }
    void Type(std::string_view keys) { host.Type(keys); }
    Pc pc;
    TypingHost host;
    Program program;
};

void IntersectionsWithoutCrossing(benchmark::State& state, const char* first, const char* second) {
    PlottedPair pair(first, second);
    for (auto _ : state) {
        pair.program.study.studyOutcome = StudyOutcome::kDone;  // as the study menu leaves it
        pair.Type("M");  // leaves the print prompt at the end of the sweep
        FindIntersections(pair.program);
        benchmark::DoNotOptimize(pair.program.results.resultY.data());
    }
}
// Two curves on the graph; and two that leave it, so that the cursor spans the whole screen.
BENCHMARK_CAPTURE(IntersectionsWithoutCrossing, on_the_graph, "SEN(X)+2", "SEN(X)-2")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IntersectionsWithoutCrossing, beyond_the_graph, "X^2", "-X^2-1")
    ->Unit(benchmark::kMicrosecond);

void AreaOverTheWholeXAxis(benchmark::State& state, const char* first, const char* second) {
    PlottedPair pair(first, second);
    for (auto _ : state) {
        pair.program.study.studyOutcome = StudyOutcome::kDone;
        pair.Type("-7.5\r7.5\r");
        AreaBetweenFunctions(pair.program);
        if (pair.program.study.studyOutcome != StudyOutcome::kDone)
            state.SkipWithError("the area was not computed");
        benchmark::DoNotOptimize(pair.pc.frame().pixels().data());
    }
}
BENCHMARK_CAPTURE(AreaOverTheWholeXAxis, on_the_graph, "SEN(X)+2", "SEN(X)-2")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AreaOverTheWholeXAxis, beyond_the_graph, "X^2", "-X^2-1")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curvarium

BENCHMARK_MAIN();
