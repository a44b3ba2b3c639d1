// Each screen-save buffer and the study buffer failing to be allocated, alone and together: the
// program goes on without them, the studies find the same points, and the graph that comes back
// after the menu is the graph that was drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_harness.h"

namespace curvarium {
namespace {

using testing::kThroughTitles;
using testing::ScriptRun;

struct Outcome {
    std::string firstRoot, secondRoot;        // the status row at each pause of the roots scan
    std::vector<std::uint8_t> graphAfterEsc;  // the picture above the status row
    std::string functionText;
    bool screenSaving = false;
};

Outcome FindRootsAndComeBack(Adapter adapter, std::uint64_t failing) {
    PcSettings settings{adapter, false};
    settings.failingAllocations = failing;
    ScriptRun run(
        std::string(kThroughTitles) + "x^2-2{ENTER}O3{SHOT first}C{SHOT second}CMM{ESC}{SHOT back}",
        settings);
    run.RunAll();
    const Program& p = run.program();
    const int row = p.profile.textRows;
    const auto& pixels = run.pc().frame().pixels();
    const auto above =
        static_cast<std::ptrdiff_t>((row - 1) * p.profile.charHeight) * run.pc().frame().width();
    return {run.ShotRow("first", row), run.ShotRow("second", row),
            std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + above),
            p.params.fieldText[7], p.options.screenSaveEnabled};
}

class AllocationFaults : public ::testing::TestWithParam<std::pair<Adapter, int>> {};

// Bit n-1 of the mask makes the n-th buffer asked for fail: the graph strips first, then the
// study strip.
TEST_P(AllocationFaults, EveryCombinationGoesOnWithNothingLost) {
    const auto [adapter, buffers] = GetParam();
    const Outcome whole = FindRootsAndComeBack(adapter, 0);
    ASSERT_TRUE(whole.screenSaving);
    ASSERT_NE(whole.firstRoot.find("x=-1.4"), std::string::npos) << whole.firstRoot;
    for (std::uint64_t mask = 1; mask < (1u << buffers); ++mask) {
        const Outcome cut = FindRootsAndComeBack(adapter, mask);
        const bool stripFailed = (mask & ((1u << (buffers - 1)) - 1)) != 0;
        EXPECT_EQ(cut.screenSaving, !stripFailed) << "mask " << mask;
        EXPECT_EQ(cut.firstRoot, whole.firstRoot) << "mask " << mask;
        EXPECT_EQ(cut.secondRoot, whole.secondRoot) << "mask " << mask;
        EXPECT_EQ(cut.functionText, "X^2-2") << "mask " << mask;
        EXPECT_TRUE(cut.graphAfterEsc == whole.graphAfterEsc) << "mask " << mask;
    }
}

// VGA asks for four graph strips and the study strip; CGA keeps the graph in one strip.
INSTANTIATE_TEST_SUITE_P(Modes, AllocationFaults,
                         ::testing::Values(std::pair{Adapter::Vga, 5}, std::pair{Adapter::Cga, 2}),
                         [](const auto& info) {
                             return std::string(info.param.first == Adapter::Vga ? "Vga" : "Cga");
                         });

// The picture when the program next waits for a key, after the keys from the menu screen on.
std::vector<std::uint8_t> PictureAfter(Adapter adapter, std::uint64_t failing,
                                       const std::string& keys, const std::string& letter = {}) {
    PcSettings settings{adapter, false};
    settings.failingAllocations = failing;
    ScriptRun run(std::string(kThroughTitles) + keys, settings, letter);
    run.RunAll();
    return run.pc().frame().pixels();
}

// A study run key by key: the function and RETURN, then the steps, each seen on its own.
struct CursorCase {
    const char* name;
    const char* plot;
    std::vector<std::string> steps;
};

// Without the study strip the cursors and marks are still taken off again: after every step the
// picture is exactly the one with the strip. The study strip is the fifth buffer asked for in
// VGA and the second in CGA.
TEST(AllocationFaults, WithoutTheStudyStripTheCursorsDoNotPileUp) {
    const std::vector<CursorCase> cases = {
        {"roots", "x^2-2{ENTER}", {"O3", "C", "C"}},
        {"inverse images", "x^2-2{ENTER}", {"O21{ENTER}", "C", "C"}},
        {"growth", "x^2-2{ENTER}", {"OB"}},
        {"image of a point", "x^2-2{ENTER}", {"O11{ENTER}", "{RIGHT}", "{RIGHT}", "{LEFT}"}},
        {"intersections", "x^2{DOWN}2{ENTER}", {"C", "C", "C"}},
        {"derivative graph", "x^2-2{ENTER}", {"OF"}},
        {"derivative at a point", "x^2-2{ENTER}", {"O81{ENTER}", "{RIGHT}", "{LEFT}{LEFT}"}},
    };
    for (const auto& [adapter, studyStrip] :
         {std::pair{Adapter::Vga, 1u << 4}, std::pair{Adapter::Cga, 1u << 1}}) {
        for (const CursorCase& c : cases) {
            std::string keys = c.plot;
            for (const std::string& step : c.steps) {
                keys += step;
                const auto whole = PictureAfter(adapter, 0, keys);
                const auto without = PictureAfter(adapter, studyStrip, keys);
                EXPECT_TRUE(whole == without) << c.name << " after " << keys
                                              << (adapter == Adapter::Vga ? " in VGA" : " in CGA");
            }
        }
    }
}

// The line editor's graphics cursor asks for a cell image each time it is shown. Whichever of
// those images cannot be had, no inverted cell (nor the pixel line above it) stays behind: after
// the two limit prompts of the integral the picture is the one with every buffer. In VGA the
// first prompt's cursor images are the sixth to ninth buffers asked for; in the CGA modes the
// graph takes fewer strips.
TEST(AllocationFaults, AMissingCursorImageLeavesNoInvertedCell) {
    struct Case {
        const char* mode;
        Adapter adapter;
        const char* letter;
        std::vector<int> buffers;
    };
    const std::vector<Case> cases = {
        {"VGA", Adapter::Vga, "", {6, 7, 8, 9}},
        {"CGA 640", Adapter::Vga, "2", {5}},
        {"CGA 320", Adapter::Vga, "C", {3}},
    };
    const std::string keys = "x^2-2{ENTER}O91{ENTER}2{ENTER}";
    for (const Case& c : cases) {
        const auto whole = PictureAfter(c.adapter, 0, keys, c.letter);
        for (const int n : c.buffers) {
            const auto without = PictureAfter(c.adapter, 1ull << (n - 1), keys, c.letter);
            EXPECT_TRUE(whole == without) << c.mode << " without buffer " << n;
        }
    }
}

}  // namespace
}  // namespace curvarium
