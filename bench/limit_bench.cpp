// The limits of the study walks: on the same plotted column tables and the same headless frame
// buffer as the walks' own benchmarks, a loop that does only what each walk cannot do without —
// read the column's value, the walk's own test or sum step in single precision, save the pixels
// its cursor covers, draw it and put them back, draw what the study leaves on the graph (the
// highlight, the area lines, the derived curve) and write one status line at the end. No text
// at every column, no look at the keyboard. Each figure is what the walk of the same name in
// scan_bench, sums_bench, derived_bench and pair_bench could take at best; scripts/bench-walks.sh
// runs both in interleaved rounds and prints their ratios.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/program.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "pair/crossing_cursor.h"
#include "pair/intersection_point.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/pc.h"
#include "study/column_sums.h"
#include "study/column_view.h"
#include "study/derived_curve_screen.h"
#include "study/difference_quotients.h"
#include "study/highlight.h"
#include "study/integral_walk.h"
#include "study/interval_tests.h"
#include "study/limits.h"
#include "study/scan_finders.h"
#include "study/study_lines.h"
#include "study/tangent.h"

namespace curvarium {
namespace {

// Functions plotted on the default axes, left at the study-menu line.
struct Plotted {
    // The order matters: StartAtMenu fills the parameter fields with the defaults, so the
    // functions go in after it and before the plot reads them. The host's empty script ends the
    // run at the study menu's first wait for a key, which PlotToStudyMenu catches.
    Plotted(const char* first, const char* second = nullptr) : host({}), program(pc) {
        pc.AttachHost(&host);
        bench::StartAtMenu(program);
        program.params.fieldText[7] = first;
        if (second) program.params.fieldText[8] = second;
        bench::PlotToStudyMenu(program);
        program.study.activeSlots[1] = 7;
        program.study.activeSlots[2] = 8;
        // The menu never gets a key here, so the study state is set by hand; DerivativeLimit
        // passes this range to DerivativeAt.
        program.study.yRange = program.params.yUpper - program.params.yLower;
    }
    ColumnView View(int slot = 7) const { return MakeColumnView(program, slot); }
    Pc pc;
    HeadlessHost host;
    Program program;
};

// The pixels under a cursor's lines: saved, drawn over and put back.
class CursorPixels {
  public:
    // Room for two lines of the greatest length, since a cursor here has at most two. values_
    // takes its size from indices_, so indices_ must stay declared first.
    explicit CursorPixels(const Pc& pc)
        : indices_(pc.frame().MaxLinePixels() * 2), values_(indices_.size()) {}
    // Appends behind the pixels already held, so several lines can form one cursor. A line must be
    // added before it is drawn, or its own colour would be saved as the background.
    void Add(const Pc& pc, double x1, double y1, double x2, double y2) {
        count_ += pc.LinePixels(x1, y1, x2, y2, std::span(indices_).subspan(count_),
                                std::span(values_).subspan(count_));
    }
    void Draw(Pc& pc, int colour) { pc.SetPixels(std::span(indices_).first(count_), colour); }
    // Setting the count to zero lets the next column start again at the front of the buffers;
    // without it the offsets would grow from column to column until the two-line capacity ran out.
    void PutBack(Pc& pc) {
        pc.RestorePixels(std::span(indices_).first(count_), std::span(values_).first(count_));
        count_ = 0;
    }

  private:
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint8_t> values_;
    // Number of entries in use, the same for both vectors: values_[i] is the saved colour of pixel
    // indices_[i].
    std::size_t count_ = 0;
};

void ShowOneStatusLine(Program& program, float x) {
    PrintOnStatusRow(program, 1, "x=" + std::to_string(x) + "                              ");
}

// The scan cursor from the curve's point to the X axis, saved, drawn and put back.
void ScanCursor(Program& program, const ColumnView& view, int j, CursorPixels& cursor) {
    const DisplayProfile& p = program.profile;
    // Table columns are virtual ones, on the default axes 20 to 620; dividing by the profile's
    // scales turns columns and rows into screen pixels.
    const double x = static_cast<float>(j) / p.xScale;
    cursor.Add(program.pc, x, VirtualRow(view, view.Y(j)) / p.yScale, x, view.originY / p.yScale);
    cursor.Draw(program.pc, static_cast<int>(p.studyColour));
    cursor.PutBack(program.pc);
}

// The test is a template parameter, so each lambda is called directly and adds no indirect call to
// the time of the loop.
template <typename Test>
void ScanLimit(benchmark::State& state, const char* function, Test test) {
    Plotted plotted(function);
    // The view and the cursor buffers are made once, ahead of the timed loop, so neither their
    // setup nor an allocation counts in the figure.
    const ColumnView view = plotted.View();
    CursorPixels cursor(plotted.pc);
    for (auto _ : state) {
        int found = 0;
        // Two steps are left free at each end, so that j - 2 and j + 2 steps still lie in the
        // table. With a step of 1 the loop runs over columns 22 to 618.
        for (int j = kFirstColumn + 2 * view.step; j <= kLastColumn - 2 * view.step;
             j += view.step) {
            ScanCursor(plotted.program, view, j, cursor);
            found += test(view, j) ? 1 : 0;
        }
        // The count ends up on the screen, so the compiler has to keep the tests that produce it.
        ShowOneStatusLine(plotted.program, static_cast<float>(found));
        benchmark::DoNotOptimize(plotted.pc.frame().pixels().data());
    }
}
// X^2+1 is at least 1 and never reaches level 0, so the loop measures the test without finds.
BENCHMARK_CAPTURE(ScanLimit, roots_of_x2_plus_1, "X^2+1", [](const ColumnView& v, int j) {
    return LevelCrossingAt(v, j, 0, v.yUnit).has_value();
})->Unit(benchmark::kMicrosecond);
// The same curve has a minimum at x = 0 and no maximum.
BENCHMARK_CAPTURE(ScanLimit, maxima_of_x2_plus_1, "X^2+1", [](const ColumnView& v, int j) {
    return MaximumAt(v, j).has_value();
})->Unit(benchmark::kMicrosecond);

void IntervalLimit(benchmark::State& state, IntervalKind kind) {
    Plotted plotted("X^2");
    Program& program = plotted.program;
    const ColumnView view = plotted.View();
    CursorPixels cursor(plotted.pc);
    for (auto _ : state) {
        for (int j = kFirstColumn + view.step; j <= kLastColumn - view.step; j += view.step) {
            ScanCursor(program, view, j, cursor);
            // ScanCursor has put its pixels back by now, so the highlight is not overwritten by
            // saved colours. It stays on the graph, and later iterations draw over an already
            // highlighted curve.
            if (IntervalHolds(view, j, kind)) HighlightSegments(program, view, j);
        }
        ShowOneStatusLine(program, 0);
        benchmark::DoNotOptimize(plotted.pc.frame().pixels().data());
    }
}
// X^2 rises only to the right of x = 0, while its curvature has the same sign everywhere, so the
// two kinds differ in how many columns they select.
BENCHMARK_CAPTURE(IntervalLimit, growth, IntervalKind::Growth)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IntervalLimit, concavity, IntervalKind::Concavity)->Unit(benchmark::kMicrosecond);

// The derived curve's own screen at the end, as the walks draw it after the pause ("C").
void ShowDerivedScreen(benchmark::State& state, Plotted& plotted) {
    // Parsing the script and building the host stay outside the time. Each round needs a new host,
    // because the one in Plotted has no key to answer the pause.
    state.PauseTiming();
    auto host = std::make_unique<HeadlessHost>(ParseScript("C").items);
    plotted.pc.AttachHost(host.get());
    state.ResumeTiming();
    DerivedCurveScreen(plotted.program);
    state.PauseTiming();
    // The lasting host is attached again before the temporary one is destroyed; otherwise the PC
    // would keep a pointer to a dead object.
    plotted.pc.AttachHost(&plotted.host);
    host.reset();
    state.ResumeTiming();
}

void DerivativeLimit(benchmark::State& state, const char* function, const char* option) {
    Plotted plotted(function);
    Program& program = plotted.program;
    program.study.studyOption = option;
    // Only an option starting with G selects the second derivative; any other text means the
    // first.
    const bool second = option[0] == 'G';
    const DerivativeOrder order = second ? DerivativeOrder::Second : DerivativeOrder::First;
    const ColumnView view = plotted.View();
    const DisplayProfile& p = program.profile;
    const int s = view.step;
    CursorPixels tangent(plotted.pc);
    ResultLists& results = program.results;
    for (auto _ : state) {
        // Counts the consecutive columns with a value up to the current one; previous is
        // meaningful only while it is above zero.
        int run = 0;
        float previous = 0;
        for (int j = kFirstColumn + s; j <= kLastColumn - s; j += s) {
            const DerivedValue derived = DerivativeAt(view, order, j, program.study.yRange);
            // A column without a derivative is marked and ends the run, so no segment is drawn
            // across the gap. It gets no cursor either.
            if (derived.kind != DerivedKind::Value) {
                results.mark(j) = 'N';
                run = 0;
                continue;
            }
            ++run;
            const float m = derived.value;
            results.y(j) = m;
            results.mark(j) = ' ';
            // The tangent cursor belongs to the first derivative alone; for G only the derived
            // curve is drawn.
            if (!second) {
                const auto column = static_cast<float>(j);
                const float x = WorldX(view, column);
                const TangentEnds ends = TangentHeights(x, view.Y(j), m, TangentHalfWidth(view));
                const VirtualSegment line = TangentSegment(view, j, ends);
                tangent.Add(plotted.pc, column / p.xScale, VirtualRow(view, view.Y(j)) / p.yScale,
                            column / p.xScale, view.originY / p.yScale);
                // Both lines are saved before either is drawn, so a pixel they share is held twice
                // with its background colour and comes back right.
                tangent.Add(plotted.pc, line.x1 / p.xScale, line.y1 / p.yScale, line.x2 / p.xScale,
                            line.y2 / p.yScale);
                tangent.Draw(plotted.pc, static_cast<int>(p.studyColour));
                tangent.PutBack(plotted.pc);
            }
            // A segment needs two values in a row. With a step of 1, column 21 gives run 1 and
            // draws nothing, then column 22 gives run 2 and is joined to 21. It is drawn after
            // PutBack, which would otherwise erase parts of it.
            if (run > 1) {
                DrawInDerivativeColour(program, static_cast<float>(j - s),
                                       VirtualRow(view, previous), static_cast<float>(j),
                                       VirtualRow(view, m));
            }
            previous = m;
        }
        ShowOneStatusLine(program, previous);
        ShowDerivedScreen(state, plotted);
    }
}
BENCHMARK_CAPTURE(DerivativeLimit, F_square, "X^2", "F")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DerivativeLimit, G_square, "X^2", "G")->Unit(benchmark::kMicrosecond);
// SEN(X)/X is 0/0 at x = 0, in the middle of the axis, unlike X^2, which has a value everywhere.
BENCHMARK_CAPTURE(DerivativeLimit, F_sine_over_x, "SEN(X)/X", "F")->Unit(benchmark::kMicrosecond);

void IntegralFunctionLimit(benchmark::State& state, const char* function, float start) {
    Plotted plotted(function);
    Program& program = plotted.program;
    program.study.studyOption = "H";
    program.study.studyNumber = start;
    const ColumnView view = plotted.View();
    ResultLists& results = program.results;
    for (auto _ : state) {
        // A walk is used up by its loop, so each iteration builds a new one. On the default axes x
        // = 0 lies at column 20 + 7.5/0.025 = 320.
        IntegralWalk walk(view, FirstColumnAtOrRightOf(view, start));
        float sum = 0;
        // The walk decides which columns follow and when to stop, returning an empty optional at
        // the end. Each step carries both ends of its segment, so nothing has to be remembered
        // between rounds.
        while (const std::optional<IntegralStep> step = walk.Next()) {
            results.y(step->column) = step->sum;
            results.mark(step->column) = ' ';
            const float vp = VirtualRow(view, step->previousSum);
            const float vc = VirtualRow(view, step->sum);
            // The sum is stored for every step, but its segment is drawn only if this check on the
            // two rows allows it.
            if (DerivedSegmentShown(vp, vc)) {
                DrawInDerivativeColour(program, static_cast<float>(step->fromColumn), vp,
                                       static_cast<float>(step->column), vc);
            }
            sum = step->sum;
        }
        ShowOneStatusLine(program, sum);
        ShowDerivedScreen(state, plotted);
    }
}
BENCHMARK_CAPTURE(IntegralFunctionLimit, H_square_from_0, "X^2", 0.0f)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IntegralFunctionLimit, H_cosine_from_minus_7, "COS(X)", -7.0f)
    ->Unit(benchmark::kMicrosecond);

void IntersectionsLimit(benchmark::State& state, const char* first, const char* second) {
    Plotted plotted(first, second);
    Program& program = plotted.program;
    const ColumnView one = plotted.View(7);
    const ColumnView other = plotted.View(8);
    const DisplayProfile& p = program.profile;
    CursorPixels cursor(plotted.pc);
    for (auto _ : state) {
        int found = 0;
        for (int k = kFirstColumn + one.step; k <= kLastColumn - one.step; k += one.step) {
            // The rows come back already divided by yScale, so they go to the cursor as they are,
            // unlike the virtual rows in ScanCursor.
            const CrossingCursorRows rows = CrossingCursorAt(one, other, k, p.yScale);
            const double x = static_cast<float>(k) / p.xScale;
            cursor.Add(plotted.pc, x, rows.near, x, rows.axis);
            cursor.Draw(plotted.pc, static_cast<int>(p.studyColour));
            cursor.Add(plotted.pc, x, rows.high, x, rows.low);
            cursor.PutBack(plotted.pc);
            found += IntersectionAt(one, other, k).has_value() ? 1 : 0;
        }
        ShowOneStatusLine(program, static_cast<float>(found));
        benchmark::DoNotOptimize(plotted.pc.frame().pixels().data());
    }
}
// The first curve stays between 1 and 3 and the second between -3 and -1, always 4 apart, so they
// never meet.
BENCHMARK_CAPTURE(IntersectionsLimit, on_the_graph, "SEN(X)+2", "SEN(X)-2")
    ->Unit(benchmark::kMicrosecond);
// The distance here is 2*X^2+1, at least 1 and as much as 113.5 at x = 7.5.
BENCHMARK_CAPTURE(IntersectionsLimit, beyond_the_graph, "X^2", "-X^2-1")
    ->Unit(benchmark::kMicrosecond);

void WholeAxisSumLimit(benchmark::State& state, bool arcLength) {
    Plotted plotted("X^2");
    Program& program = plotted.program;
    const ColumnView view = plotted.View();
    const float axisRow = view.originY / program.profile.yScale;
    const int first = FirstColumnAtOrRightOf(view, -7.5f);
    const int last = FirstColumnAtOrRightOf(view, 7.5f);
    for (auto _ : state) {
        float sum = 0;
        // Each round adds the piece from the previous column to j, so the walk starts one step
        // after the first limit: 601 columns make 600 pieces at a step of 1.
        for (int j = first + view.step; j <= last; j += view.step) {
            std::optional<float> next;
            if (arcLength) {
                next = AddChord(view, j, sum);
                HighlightSegments(program, view, j);
            } else {
                const float px = static_cast<float>(j) / program.profile.xScale;
                // Near the ends X^2 reaches 56.25, hence the clamped row. These lines are the
                // shading itself and are not put back.
                DrawStudyLine(program, px, ClampedPixelRow(program, view.Y(j)), px, axisRow);
                next = AddTrapezoid(view, j, sum);
            }
            // An empty result leaves the sum as it was, and the walk goes on with the next column.
            if (next) sum = *next;
        }
        ShowOneStatusLine(program, sum);
        benchmark::DoNotOptimize(plotted.pc.frame().pixels().data());
    }
}
// The exact area is 2*7.5^3/3 = 281.25, a yardstick for the sum on the status line.
BENCHMARK_CAPTURE(WholeAxisSumLimit, definite_integral, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeAxisSumLimit, arc_length, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curvarium

BENCHMARK_MAIN();
