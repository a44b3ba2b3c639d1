// Speed of the scan of one function: the whole study over the 601 columns of the default axes on
// the headless PC without pacing, with no point found (cursor drawn and erased, ESC looked for
// and x written on the status row at every column), and each local test alone over all the
// scanned columns.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "core/program.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/pc.h"
#include "study/column_view.h"
#include "study/scan.h"
#include "study/scan_finders.h"

namespace curvarium {
namespace {

// A started program with one function plotted; the plot ends at the study-menu line.
struct Session {
    explicit Session(const char* function) : host(ParseScript("").items), program(pc) {
        pc.AttachHost(&host);
        bench::StartAtMenu(program);
        program.params.fieldText[7] = function;
        bench::PlotToStudyMenu(program);
        program.study.activeSlots[1] = 7;
    }
    Pc pc;
    HeadlessHost host;
    Program program;
};

void ScanWithoutPoints(benchmark::State& state, const char* function, const char* option) {
    Session session(function);
    session.program.study.studyOption = option;
    for (auto _ : state) {
        Scan(session.program);
        benchmark::DoNotOptimize(session.program.results.y(320));
    }
    if (session.program.study.studyOutcome != StudyOutcome::kDone)
        state.SkipWithError("the scan did not finish");
}
BENCHMARK_CAPTURE(ScanWithoutPoints, roots_of_x2_plus_1, "X^2+1", "3")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScanWithoutPoints, maxima_of_x2_plus_1, "X^2+1", "5")
    ->Unit(benchmark::kMicrosecond);

// One local test at every scanned column 22..618 of SEN(X)/X (points at a few columns only).
template <typename Test>
void LocalTest(benchmark::State& state, Test test) {
    Session session("SEN(X)/X");
    const ColumnView view = MakeColumnView(session.program, 7);
    for (auto _ : state) {
        int found = 0;
        for (int j = kFirstColumn + 2; j <= kLastColumn - 2; ++j) found += test(view, j) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK_CAPTURE(LocalTest, roots, [](const ColumnView& v, int j) {
    return LevelCrossingAt(v, j, 0, v.yUnit).has_value();
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LocalTest, discontinuities, [](const ColumnView& v, int j) {
    return DiscontinuityAt(v, j).has_value();
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LocalTest, maxima, [](const ColumnView& v, int j) {
    return MaximumAt(v, j).has_value();
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LocalTest, inflection, [](const ColumnView& v, int j) {
    return InflectionRunAt(v, j, kLastColumn - 2).has_value();
})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curvarium

BENCHMARK_MAIN();
