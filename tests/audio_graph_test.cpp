// The audio graph: the tone lists of whole curves from the tables a real plot keeps, on the
// default axes and typed ones, and the sounds of the keys, the walks and the studies' pauses
// with the audio graph on (and nothing at all with it off).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "graph/audio_graph.h"
#include "graph/audio_play.h"
#include "menu_harness.h"
#include "study_run.h"

namespace curvarium {
namespace {

using testing::kThroughTitles;
using testing::ScriptRun;

// The keys that type new ends of both axes over the default ones, from F(x) and back to it.
std::string AxesKeys(const std::string& left, const std::string& right, const std::string& lower,
                     const std::string& upper) {
    return "{UP}{UP}{UP}{UP}{UP}{UP}{DEL}{DEL}{DEL}{DEL}" + left + "{DOWN}{DEL}{DEL}{DEL}" + right +
           "{DOWN}{DOWN}{DEL}{DEL}{DEL}" + lower + "{DOWN}{DEL}{DEL}" + upper + "{DOWN}{DOWN}";
}

// A real plot of the keys' function: the tables the plot engine leaves, for the first slot.
struct Plotted {
    explicit Plotted(const std::string& keys) : run(std::string(kThroughTitles) + keys) {
        run.RunAll();
    }
    CurveColumns Curve(int slot = kFirstSlot) { return PlottedCurve(run.program(), slot); }
    ScriptRun run;
};

std::vector<Tone> OfTimbre(const std::vector<Tone>& tones, bool ticks) {
    std::vector<Tone> out;
    for (const Tone& t : tones)
        if ((t.timbre == Timbre::Tick) == ticks) out.push_back(t);
    return out;
}

// The column a tone of the sweep stands for, from its place between the speakers.
int ColumnOf(const Tone& tone) {
    return static_cast<int>(std::lround(320 + tone.pan * 300));
}

std::vector<int> TickColumns(const std::vector<Tone>& tones, double hz) {
    std::vector<int> columns;
    for (const Tone& t : OfTimbre(tones, true))
        if (t.frequencyHz == hz) columns.push_back(ColumnOf(t));
    return columns;
}

// Each kind of point has its own figure of notes, centred on y's pitch: (start, length) in
// units of the first note's length, the frequency as a multiple of y's pitch (a root's ticks at
// the X axis's click instead), and the timbre.
TEST(AudioGraphPoint, EachKindHasItsFigureOfNotes) {
    struct Step {
        double start, length, times;
        Timbre timbre;
    };
    struct Case {
        PointKind kind;
        std::vector<Step> steps;
    };
    const double up = 1.25, down = 1 / 1.25;
    const std::vector<Case> cases = {
        {PointKind::Maximum,
         {{0, 1, down, Timbre::Sine}, {1, 1, 1, Timbre::Sine}, {2, 1, down, Timbre::Sine}}},
        {PointKind::Minimum,
         {{0, 1, up, Timbre::Sine}, {1, 1, 1, Timbre::Sine}, {2, 1, up, Timbre::Sine}}},
        {PointKind::Inflection,
         {{0, 0.5, 1, Timbre::Sine},
          {0.5, 0.5, up, Timbre::Sine},
          {1, 0.5, 1, Timbre::Sine},
          {1.5, 0.5, up, Timbre::Sine}}},
        {PointKind::Intersection, {{0, 3, 1, Timbre::Sine}, {0, 3, 1.5, Timbre::Sine}}},
        {PointKind::Discontinuity, {{0, 2, 1, Timbre::Square}}},
    };
    const float y = 1, column = 500;
    const double hz = PitchHz(y, -4, 4);
    const double n = PointSound(PointKind::Maximum, y, column, -4, 4).at(0).lengthMs;
    for (const Case& c : cases) {
        const std::vector<Tone> tones = PointSound(c.kind, y, column, -4, 4);
        ASSERT_EQ(tones.size(), c.steps.size()) << static_cast<int>(c.kind);
        for (std::size_t i = 0; i < tones.size(); ++i) {
            const Step& want = c.steps[i];
            EXPECT_DOUBLE_EQ(tones[i].startMs, want.start * n) << static_cast<int>(c.kind) << i;
            EXPECT_DOUBLE_EQ(tones[i].lengthMs, want.length * n) << static_cast<int>(c.kind) << i;
            EXPECT_NEAR(tones[i].frequencyHz, want.times * hz, 1e-9) << static_cast<int>(c.kind);
            EXPECT_EQ(tones[i].timbre, want.timbre) << static_cast<int>(c.kind) << i;
            EXPECT_EQ(tones[i].pan, PanAt(column));
        }
    }
    const std::vector<Tone> root = PointSound(PointKind::Root, y, column, -4, 4);
    ASSERT_EQ(root.size(), 2u);
    for (const Tone& tick : root) {
        EXPECT_EQ(tick.frequencyHz, kXAxisTickHz);
        EXPECT_EQ(tick.timbre, Timbre::Tick);
        EXPECT_EQ(tick.lengthMs, kTickMs);
    }
    EXPECT_EQ(root[0].startMs, 0);
    EXPECT_EQ(root[1].startMs, n);
    EXPECT_EQ(n, 70) << "a point's note";
}

// A small curve tone by tone: a tone a column, and at the start of a column a 12 ms tick where
// the sign changes and where x = 0 is, here the very first column.
TEST(AudioGraphSweep, ASmallCurveToneByTone) {
    const float values[] = {1, -1, 2};
    const char flags[] = {' ', ' ', ' '};
    CurveColumns curve;
    curve.values = values;
    curve.flags = flags;
    curve.firstColumn = kFirstColumn;
    curve.lastColumn = kFirstColumn + 2;
    curve.originX = kFirstColumn;
    const double left = PanAt(kFirstColumn), middle = PanAt(kFirstColumn + 1),
                 right = PanAt(kFirstColumn + 2);
    const std::vector<Tone> want = {
        {0, 10, PitchHz(1, -4, 4), left, Timbre::Sine},       {0, 12, 1200, left, Timbre::Tick},
        {10, 10, PitchHz(-1, -4, 4), middle, Timbre::Square}, {10, 12, 2400, middle, Timbre::Tick},
        {20, 10, PitchHz(2, -4, 4), right, Timbre::Sine},     {20, 12, 2400, right, Timbre::Tick},
    };
    EXPECT_EQ(SweepTones(curve, 30), want);
}

// The columns of a hand-made curve that sound a tone, from the first, in a sweep of 10 ms a
// column; flags[i] is the mark of the i-th table column ('N': no image), every value 1.
std::vector<int> SoundingColumns(const std::string& flags, int step) {
    const std::vector<float> values(flags.size(), 1);
    CurveColumns curve;
    curve.values = values;
    curve.flags = flags;
    curve.step = step;
    curve.firstColumn = kFirstColumn;
    curve.lastColumn = kFirstColumn + static_cast<int>(flags.size()) - 1;
    const int count = (curve.lastColumn - curve.firstColumn) / step + 1;
    std::vector<int> sounding;
    for (const Tone& t : OfTimbre(SweepTones(curve, 10.0 * count), false))
        sounding.push_back(ColumnOf(t) - kFirstColumn);
    return sounding;
}

// Only a gap inside the curve is widened to kShortestGapMs, by as many columns on each side as
// make up half of what it lacks: one at either end of the sweep is the curve's own start or end,
// and the columns beside it keep their tones.
TEST(AudioGraphSweep, OnlyAGapInsideTheCurveIsWidened) {
    struct GapCase {
        const char* flags;
        int step;
        std::vector<int> sounding;  // the table columns, from the first, that have a tone
    };
    const GapCase cases[] = {
        {"N    ", 1, {1, 2, 3, 4}},
        {"NN        ", 1, {2, 3, 4, 5, 6, 7, 8, 9}},
        {"    N", 1, {0, 1, 2, 3}},
        // One column missing (10 ms) takes three a side (50 ms lacking, 25 a side).
        {"  N  ", 1, {}},
        {" N        ", 1, {5, 6, 7, 8, 9}},
        // Two missing (20 ms) take two a side.
        {"    NN    ", 1, {0, 1, 8, 9}},
        // Every other table column: the sweep's columns are 0, 2, ..., 18; the fifth is missing.
        {"        N          ", 2, {0, 16, 18}},
    };
    for (const GapCase& c : cases)
        EXPECT_EQ(SoundingColumns(c.flags, c.step), c.sounding) << "flags \"" << c.flags << "\"";
}

// The sweep takes every step-th column, and ticks where the sign changes from the column before
// it in the sweep, by less than the Y axis's range (-4 to 4 here); a curve of one column is one
// tone.
TEST(AudioGraphSweep, EveryStepthColumnAndItsTicks) {
    struct TickCase {
        std::vector<float> values;
        int step;
        std::vector<int> sounding;  // table columns from the first
        std::vector<int> ticks;     // X-axis ticks, table columns from the first
    };
    const TickCase cases[] = {
        {{1, 9, -1, 9, -2, 9, 3}, 2, {0, 2, 4, 6}, {2, 6}},
        {{1, -7}, 1, {0, 1}, {}},  // a jump of the whole range: no crossing
        {{1, -6.9f}, 1, {0, 1}, {1}},
        {{2}, 1, {0}, {}},
    };
    for (const TickCase& c : cases) {
        const std::string flags(c.values.size(), ' ');
        CurveColumns curve;
        curve.values = c.values;
        curve.flags = flags;
        curve.step = c.step;
        curve.firstColumn = kFirstColumn;
        curve.lastColumn = kFirstColumn + static_cast<int>(c.values.size()) - 1;
        curve.originX = 0;  // the Y axis left of the graph: no tick for it
        const std::vector<Tone> tones = SweepTones(curve, 100);
        std::vector<int> sounding;
        for (const Tone& t : OfTimbre(tones, false)) {
            sounding.push_back(ColumnOf(t) - kFirstColumn);
            EXPECT_EQ(t.frequencyHz,
                      PitchHz(c.values[static_cast<std::size_t>(sounding.back())], -4, 4));
        }
        std::vector<int> ticks;
        for (int column : TickColumns(tones, kXAxisTickHz)) ticks.push_back(column - kFirstColumn);
        EXPECT_EQ(sounding, c.sounding) << c.values.size() << " values, step " << c.step;
        EXPECT_EQ(ticks, c.ticks) << c.values.size() << " values, step " << c.step;
        EXPECT_EQ(TickColumns(tones, kYAxisTickHz), std::vector<int>{});
    }
}

TEST(AudioGraphPitch, FollowsYOnALogScaleOverTheYAxis) {
    struct Case {
        float y, lower, upper;
        double hz;
    };
    const Case cases[] = {
        {-4, -4, 4, 200},
        {4, -4, 4, 1000},
        {0, -4, 4, 447.2136},  // the middle: sqrt(200*1000)
        {-9, -4, 4, 200},
        {50, -4, 4, 1000},  // held at the ends
        {0, 0, 10, 200},
        {5, 0, 10, 447.2136},
        {2.5f, 0, 10, 299.0698},
        {1, -1, 3, 447.2136},
        {0.25f, -0.5f, 0.5f, 668.7403},  // a range under 1
        {3, 3, 3, 447.2136},             // no range at all: the middle
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PitchHz(c.y, c.lower, c.upper), c.hz, 0.001)
            << c.y << " on " << c.lower << ".." << c.upper;
    EXPECT_DOUBLE_EQ(PanAt(20), -1);
    EXPECT_DOUBLE_EQ(PanAt(320), 0);
    EXPECT_DOUBLE_EQ(PanAt(620), 1);
    EXPECT_DOUBLE_EQ(PanAt(-100), -1);  // held at the speakers
    EXPECT_DOUBLE_EQ(PanAt(700), 1);
    // The walks' cursor: one tone at once, at y's pitch and the column's place.
    const std::vector<Tone> cursor = {
        {0, kCursorToneMs, PitchHz(1, -4, 4), PanAt(360), Timbre::Sine}};
    EXPECT_EQ(CursorTone(1, 360, -4, 4), cursor);
}

// What the sweep of a function must show, checked on the tones of the curve (ticks apart).
enum class Shape { Rising, FallsThenRises, Any };
struct SweepCase {
    const char* name;
    std::string keys;  // from F(x) on the menu screen, RETURN included
    Shape shape;
    std::vector<int> silentColumns;  // no tone stands for these
    std::vector<int> xAxisTicks;     // where the curve crosses the X axis
    std::vector<int> yAxisTicks;     // where it crosses the Y axis
};

class AudioGraphSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(AudioGraphSweep, TonesFollowTheCurve) {
    const SweepCase& c = GetParam();
    Plotted plotted(c.keys);
    const CurveColumns curve = plotted.Curve();
    const std::vector<Tone> tones = SweepTones(curve);
    const std::vector<Tone> sweep = OfTimbre(tones, false);
    ASSERT_FALSE(sweep.empty());
    EXPECT_NEAR(ListEndMs(tones), kSweepMs, 1e-6);
    EXPECT_DOUBLE_EQ(sweep.front().pan, -1);
    EXPECT_DOUBLE_EQ(sweep.back().pan, 1);
    for (std::size_t i = 1; i < sweep.size(); ++i)
        ASSERT_GT(sweep[i].startMs, sweep[i - 1].startMs) << "left to right, one after another";

    std::vector<double> hz;
    for (const Tone& t : sweep) hz.push_back(t.frequencyHz);
    const auto lowest = std::min_element(hz.begin(), hz.end());
    if (c.shape == Shape::Rising) {
        EXPECT_TRUE(std::is_sorted(hz.begin(), hz.end()));
        EXPECT_LT(hz.front(), hz.back());
    }
    if (c.shape == Shape::FallsThenRises) {
        EXPECT_TRUE(std::is_sorted(hz.begin(), lowest, std::greater<>()));
        EXPECT_TRUE(std::is_sorted(lowest, hz.end()));
        EXPECT_GT(hz.front(), *lowest);
        EXPECT_GT(hz.back(), *lowest);
    }
    for (int column : c.silentColumns)
        for (const Tone& t : sweep) EXPECT_NE(ColumnOf(t), column) << "a tone at " << column;
    EXPECT_EQ(TickColumns(tones, kXAxisTickHz), c.xAxisTicks) << "origin " << curve.originX;
    EXPECT_EQ(TickColumns(tones, kYAxisTickHz), c.yAxisTicks);
    for (const Tone& t : sweep) {
        const float y = curve.values[static_cast<std::size_t>(ColumnOf(t) - kFirstColumn)];
        ASSERT_EQ(t.timbre, y < 0 ? Timbre::Square : Timbre::Sine)
            << "below the axis at " << ColumnOf(t);
    }
}

// Default axes: X from -7.5 to 7.5 (column 320 is x = 0, a column 1/40), Y from -4 to 4.
INSTANTIATE_TEST_SUITE_P(
    Curves, AudioGraphSweep,
    ::testing::Values(
        SweepCase{"X", "X{ENTER}", Shape::Rising, {}, {320}, {320}},
        // Its roots at -1.414 and 1.414: the sign changes between columns 263 and 264, 376 and
        // 377.
        SweepCase{"Square", "X^2-2{ENTER}", Shape::FallsThenRises, {}, {264, 377}, {320}},
        // Roots at 0, ±pi, ±2pi: columns 320, 320 ± 125.7, 320 ± 251.3.
        SweepCase{"Sine", "SEN(X){ENTER}", Shape::Any, {}, {69, 195, 320, 446, 572}, {320}},
        // The pole: column 320 has no image and the jump across it is no crossing.
        SweepCase{"Pole", "1/X{ENTER}", Shape::Any, {314, 320, 326}, {}, {}},
        // Typed axes. X from -3.31 to 7 puts x = 0 at column 212.6, where no column is: the
        // pole is a jump from the lowest pitch to the highest, still no crossing.
        SweepCase{"PoleTypedAxes",
                  AxesKeys("-3.31", "7", "-1", "20") + "1/X{ENTER}",
                  Shape::Any,
                  {},
                  {},
                  {213}},
        // X from -2 to 10 (x = 0 at column 120, the roots at columns 49.3 and 190.7), Y from
        // -2 to 100.
        SweepCase{"SquareTypedAxes",
                  AxesKeys("-2", "10", "-2", "100") + "X^2-2{ENTER}",
                  Shape::FallsThenRises,
                  {},
                  {50, 191},
                  {120}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curvarium
