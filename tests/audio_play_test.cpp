// The audio graph through the whole program on the headless PC, whose host keeps the tone lists
// and the names it was given: F2 over the graph and at the print prompt, ESC, the walks' cursor
// and the studies' pauses; with the audio graph off, none of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graph/audio_graph.h"
#include "graph/audio_play.h"
#include "menu_harness.h"

namespace curvarium {
namespace {

using testing::kThroughTitles;
using testing::ScriptRun;

struct Listened {
    Listened(const std::string& keys, bool audio = true) : run(std::string(kThroughTitles) + keys) {
        run.host().SetAudioGraph(audio);
        run.RunAll();
    }
    const std::vector<std::vector<Tone>>& lists() { return run.host().toneLists(); }
    const std::vector<std::string>& names() { return run.host().announcements(); }
    CurveColumns Curve(int slot) { return PlottedCurve(run.program(), slot); }
    ScriptRun run;
};

int ColumnOf(const Tone& tone) {
    return static_cast<int>(std::lround(320 + tone.pan * 300));
}

TEST(AudioGraphKey, PlaysEachFunctionAfterItsNameAndWaitsForItsEnd) {
    // F(x) and J(x), the first slot and the last. Each {WAIT} lets a timed wait run out: F's
    // sweep, the gap, J's sweep.
    const std::string plot = "X{DOWN}{DOWN}{DOWN}{DOWN}X^2-2{ENTER}";
    Listened l(plot + "{F2}{WAIT}{WAIT}{WAIT}{SHOT after}");
    EXPECT_EQ(l.names(), (std::vector<std::string>{"F(x)", "J(x)"}));
    ASSERT_EQ(l.lists().size(), 3u);
    EXPECT_EQ(l.lists()[0], SweepTones(l.Curve(7)));
    EXPECT_TRUE(l.lists()[1].empty()) << "the silence between the two";
    EXPECT_EQ(l.lists()[2], SweepTones(l.Curve(11)));
    EXPECT_EQ(l.run.host().toneStops(), 0);
    // The waits lasted as long as the sounds and the gap, no longer.
    Listened before(plot);
    EXPECT_EQ(l.run.pc().NowMs() - before.run.pc().NowMs(),
              static_cast<std::uint64_t>(std::ceil(ListEndMs(l.lists()[0])) + 400 +
                                         std::ceil(ListEndMs(l.lists()[2]))));
    // The study-menu line is still there, waiting for its keys.
    EXPECT_EQ(l.run.ShotRow("after", 30), "Menú anterior, Imprimir , Cortes, áRea");
}

// A script runs with the audio graph off until it is turned on: F2 over the graph names and
// plays nothing.
TEST(AudioGraphKey, IsOffOnTheHeadlessPcUntilTurnedOn) {
    ScriptRun run(std::string(kThroughTitles) + "X{ENTER}{F2}{SHOT after}");
    run.RunAll();
    EXPECT_TRUE(run.host().announcements().empty());
    EXPECT_TRUE(run.host().toneLists().empty());
}

TEST(AudioGraphKey, EscStopsTheSoundAndTheCurvesStillToCome) {
    Listened l("X{DOWN}X^2-2{ENTER}{F2}{ESC}O{SHOT after}");
    EXPECT_EQ(l.names(), std::vector<std::string>{"F(x)"});
    EXPECT_EQ(l.lists().size(), 1u);
    EXPECT_EQ(l.run.host().toneStops(), 1);
    // Another key while it plays is let go by: the sound goes on to its end.
    Listened other("X{ENTER}{F2}O{WAIT}{SHOT after}");
    EXPECT_EQ(other.run.host().toneStops(), 0);
    EXPECT_EQ(other.run.ShotRow("after", 30), "Menú anterior, Imprimir, otras Opciones");
}

TEST(AudioGraphKey, TheDerivedCurveIsPlayedAtItsPrintPrompt) {
    Listened l("X^2{ENTER}OFC{F2}{WAIT}{SHOT after}");
    EXPECT_EQ(l.names(), std::vector<std::string>{"Función derivada"});
    ASSERT_EQ(l.lists().size(), 1u);
    // The derivative 2x rises all the way, a tick where it crosses each axis.
    std::vector<double> hz;
    for (const Tone& t : l.lists()[0])
        if (t.timbre != Timbre::Tick) hz.push_back(t.frequencyHz);
    EXPECT_TRUE(std::is_sorted(hz.begin(), hz.end()));
    EXPECT_LT(hz.front(), hz.back());
    EXPECT_NE(l.run.ShotRow("after", 30).find(":Menú Imprimir"), std::string::npos);
    // Each derived curve by its name: the second derivative of X^3 (6x) and the integral of X
    // from 0 (x^2/2, falling then rising).
    Listened second("X^3{ENTER}OGC{F2}{WAIT}");
    EXPECT_EQ(second.names(), std::vector<std::string>{"Función derivada segunda"});
    Listened integral("X{ENTER}OH0{ENTER}C{F2}{WAIT}");
    EXPECT_EQ(integral.names(), std::vector<std::string>{"Función integral"});
    ASSERT_EQ(integral.lists().size(), 1u);
    std::vector<double> area;
    for (const Tone& t : integral.lists()[0])
        if (t.timbre != Timbre::Tick) area.push_back(t.frequencyHz);
    const auto lowest = std::min_element(area.begin(), area.end());
    EXPECT_TRUE(std::is_sorted(area.begin(), lowest, std::greater<>()));
    EXPECT_TRUE(std::is_sorted(lowest, area.end()));
    // After a study that draws no curve the print prompt plays the function itself.
    Listened scan("X^2-2{ENTER}O3CC{F2}{WAIT}");
    EXPECT_EQ(scan.names(), std::vector<std::string>{"F(x)"});
    EXPECT_EQ(scan.lists().back(), SweepTones(scan.Curve(7)));
}

TEST(AudioGraphWalks, EachArrowPlaysTheCursorsTone) {
    for (const char* keys :
         {"X^2{ENTER}O11{ENTER}{RIGHT}{LEFT}", "X^2{ENTER}O81{ENTER}{RIGHT}{LEFT}"}) {
        Listened l(keys);
        ASSERT_EQ(l.lists().size(), 3u) << keys << ": the typed point and two arrows";
        for (const auto& list : l.lists()) ASSERT_EQ(list.size(), 1u) << keys;
        const Tone& at1 = l.lists()[0][0];
        EXPECT_EQ(at1, CursorTone(1, 360, -4, 4)[0]) << keys;
        EXPECT_GT(l.lists()[1][0].frequencyHz, at1.frequencyHz) << keys << ": x = 1.025 is higher";
        EXPECT_GT(l.lists()[1][0].pan, at1.pan) << keys;
        EXPECT_EQ(l.lists()[2][0], at1) << keys;
    }
}

struct PauseCase {
    const char* name;
    const char* keys;
    PointKind kind;
    float yUpper = 4;  // the Y axis runs from -4 to this
};

class AudioGraphPauses : public ::testing::TestWithParam<PauseCase> {};

TEST_P(AudioGraphPauses, EachPointHasTheSoundOfItsKind) {
    const PauseCase& c = GetParam();
    Listened l(c.keys);
    ASSERT_EQ(l.lists().size(), 1u) << "one sound at the first pause";
    const std::vector<Tone>& sound = l.lists()[0];
    const int column = ColumnOf(sound[0]);
    const Program& p = l.run.program();
    // A point without image sounds at the middle of the Y axis.
    const float y =
        p.columns.flags.at(7, column) == 'N' ? (-4 + c.yUpper) / 2 : p.columns.values.at(7, column);
    EXPECT_EQ(sound, PointSound(c.kind, y, static_cast<float>(column), -4, c.yUpper));
}

INSTANTIATE_TEST_SUITE_P(
    Points, AudioGraphPauses,
    ::testing::Values(PauseCase{"Root", "X^2-2{ENTER}O3", PointKind::Root},
                      PauseCase{"Discontinuity", "1/X{ENTER}O4", PointKind::Discontinuity},
                      PauseCase{"DiscontinuityOffCentre", "{UP}{UP}{DEL}8{DOWN}{DOWN}1/X{ENTER}O4",
                                PointKind::Discontinuity, 8},
                      PauseCase{"Maximum", "2-X^2{ENTER}O5", PointKind::Maximum},
                      PauseCase{"Minimum", "X^2-2{ENTER}O6", PointKind::Minimum},
                      PauseCase{"Inflection", "X^3{ENTER}O7", PointKind::Inflection},
                      PauseCase{"Intersection", "X{DOWN}X^2-2{ENTER}C", PointKind::Intersection}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioGraphPointSounds, EveryKindSoundsApart) {
    const PointKind kinds[] = {PointKind::Root,       PointKind::Discontinuity,
                               PointKind::Maximum,    PointKind::Minimum,
                               PointKind::Inflection, PointKind::Intersection};
    for (PointKind a : kinds)
        for (PointKind b : kinds)
            if (a != b) {
                EXPECT_NE(PointSound(a, 1, 320, -4, 4), PointSound(b, 1, 320, -4, 4));
            }
    // A maximum climbs to y's pitch and falls back; a minimum the other way round.
    const auto max = PointSound(PointKind::Maximum, 1, 320, -4, 4);
    const auto min = PointSound(PointKind::Minimum, 1, 320, -4, 4);
    EXPECT_LT(max[0].frequencyHz, max[1].frequencyHz);
    EXPECT_GT(min[0].frequencyHz, min[1].frequencyHz);
    EXPECT_DOUBLE_EQ(max[1].frequencyHz, PitchHz(1, -4, 4));
}

// With the audio graph off nothing sounds and F2 is a key like any other the line ignores.
TEST(AudioGraphOff, NothingSoundsAndTheScreensStayAsTheyAre) {
    const char* keys[] = {"X^2-2{ENTER}{F2}{SHOT a}", "X^2{ENTER}O11{ENTER}{RIGHT}{SHOT a}",
                          "X^2-2{ENTER}O3{SHOT a}", "X^2{ENTER}OFC{F2}{SHOT a}"};
    for (const char* k : keys) {
        Listened off(k, false);
        EXPECT_TRUE(off.lists().empty()) << k;
        EXPECT_TRUE(off.names().empty()) << k;
        Listened on(k, true);
        EXPECT_EQ(off.run.Shot("a"), on.run.Shot("a")) << k << ": the sound changes no screen";
    }
    Listened line("X^2-2{ENTER}{F2}{SHOT a}", false);
    Listened without("X^2-2{ENTER}{SHOT a}", false);
    EXPECT_EQ(line.run.Shot("a"), without.run.Shot("a"));
}

}  // namespace
}  // namespace curvarium
