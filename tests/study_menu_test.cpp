/*
 * Drives the study menu with scripted keys over hand-made graphs and checks what it shows, which
 * keys it obeys and how it leaves. Each test prepares a saved graph, runs the menu or the outcome
 * handler to its end, then compares the screen shots taken on the way with the final program
 * state. The script has to finish with a key that ends the call, so most scripts close with M.
 * Empty first rows in the shots stand for a closed option box, and the last written row is the
 * menu line.
 */
#include <gtest/gtest.h>

#include "graph/graph_save.h"
#include "graph/study_menu.h"
#include "graph_test_support.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

// A finished graph of n functions, saved and on the screen, as the plot engine leaves it.
void FinishedGraph(GraphBench& b, int functions) {
    // Curve i goes to slot 7 + i with the value i, so three functions give the pairs (7, 0), (8,
    // 1) and (9, 2).
    std::vector<std::pair<int, float>> curves;
    for (int i = 0; i < functions; ++i) curves.emplace_back(7 + i, static_cast<float>(i));
    b.HandMadePlot(curves);
    // Saving has to follow the plot: the menu brings this picture back after the option box or the
    // help has covered it.
    SaveGraph(b.program);
    b.program.plot.graphOnScreen = 1;
}

// Trailing newlines go first, so empty rows at the bottom are skipped. If no newline is left,
// rfind gives npos, and npos + 1 wraps to 0, which returns the whole text.
std::string LastRow(const std::string& shot) {
    std::string text = shot;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

// A shot whose top row is blank gives an empty string, which the tests use as the sign that no box
// is open.
std::string FirstRow(const std::string& shot) {
    return shot.substr(0, shot.find('\n'));
}

struct LineCase {
    int functions;
    const char* line;
};

class StudyMenuLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(StudyMenuLine, NamesTheCommandsForTheNumberOfFunctions) {
    GraphBench b("{SHOT line}M");
    FinishedGraph(b, GetParam().functions);
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    EXPECT_EQ(LastRow(b.host.shots().at("line")), GetParam().line);
    // The default Y window runs from -4 to 4, a range of 8; 0.025 is the width of one column, 1/40
    // of the X unit.
    EXPECT_EQ(b.program.study.yRange, 8.0f);
    EXPECT_EQ(b.program.study.errorBoundX, 0.025f);
    EXPECT_EQ(b.program.study.errorBoundY, 0.001f);
}

// One function adds the options, exactly two add the cuts and the area, and the other counts leave
// only the two common commands. Rows are compared exactly, including the blank before the comma in
// the line for two functions.
INSTANTIATE_TEST_SUITE_P(Counts, StudyMenuLine,
                         ::testing::Values(LineCase{0, "Menú anterior, Imprimir"},
                                           LineCase{1, "Menú anterior, Imprimir, otras Opciones"},
                                           LineCase{2, "Menú anterior, Imprimir , Cortes, áRea"},
                                           LineCase{3, "Menú anterior, Imprimir"},
                                           LineCase{5, "Menú anterior, Imprimir"}));

struct IdleKeysCase {
    int functions;
    const char* keys;  // keys that must leave the line as it is
};

class StudyMenuIdleKeys : public ::testing::TestWithParam<IdleKeysCase> {};

// The shot is taken after all the idle keys, so a box opened by one of them would show in its
// first row. The closing M proves that the menu was still reading keys.
TEST_P(StudyMenuIdleKeys, DoNothing) {
    GraphBench b(std::string(GetParam().keys) + "{SHOT after}M");
    FinishedGraph(b, GetParam().functions);
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    EXPECT_EQ(b.pc.beepCount(), 0);
    EXPECT_EQ(FirstRow(b.host.shots().at("after")), "") << "no option box";
    EXPECT_TRUE(b.host.finished()) << "M still leaves";
}

// The letters tried are mainly commands that belong to another number of functions, such as C and
// R with one function or O with two, in both cases of the letter.
INSTANTIATE_TEST_SUITE_P(Keys, StudyMenuIdleKeys,
                         ::testing::Values(IdleKeysCase{1, "CRcr{ESC}X{F2}{ENTER}"},
                                           IdleKeysCase{2, "Oo{ESC}Z{UP}"},
                                           IdleKeysCase{3, "OCRocr{ESC}"}, IdleKeysCase{0, "OCR"}));

TEST(StudyMenu, OptionBoxOpensWithOneFunctionAndZeroOrEscCloseIt) {
    // The box is opened twice, by O and by o, so that each of its two closing keys gets its own
    // shot.
    GraphBench b("O{SHOT box}0{SHOT line}o{ESC}{SHOT again}M");
    FinishedGraph(b, 1);
    const auto graph = b.pc.frame().pixels();
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    const std::string& box = b.host.shots().at("box");
    EXPECT_EQ(FirstRow(box), "╔════════════════════════════════╗");
    EXPECT_NE(box.find("║  3  raíces                     ║"), std::string::npos);
    EXPECT_NE(box.find("║  H  función integral           ║"), std::string::npos);
    EXPECT_EQ(LastRow(box), "Pulsar el número de la opción escogida");
    EXPECT_EQ(FirstRow(b.host.shots().at("line")), "") << "the graph is restored over the box";
    EXPECT_EQ(LastRow(b.host.shots().at("line")), "Menú anterior, Imprimir, otras Opciones");
    EXPECT_EQ(FirstRow(b.host.shots().at("again")), "");
    EXPECT_EQ(b.pc.beepCount(), 0);
    // The box works on the single plotted function, whose slot 7 must stand in the first entry
    // used, index 1.
    EXPECT_EQ(b.program.study.activeSlots[1], 7);
}

// Keys typed ahead, before the study-menu line or the option box is there to be read, are
// dropped: a key pressed during a plot or a study does not choose what comes after it.
TEST(StudyMenu, KeysTypedBeforeTheLineOrTheBoxAreDropped) {
    GraphBench line("{SHOT line}M");
    FinishedGraph(line, 1);
    // The M is queued before the menu starts. Were it obeyed, the menu would end before the
    // script's own M was read.
    line.pc.PushKey(Key::Char('M'));
    ASSERT_TRUE(line.Run([&] { StudyMenu(line.program); }));
    EXPECT_EQ(LastRow(line.host.shots().at("line")), "Menú anterior, Imprimir, otras Opciones");
    EXPECT_TRUE(line.host.finished()) << "the M typed ahead did not leave";

    // The 3 arrives while the box is being drawn, before it waits for its key.
    GraphBench box("O{POLLS 1}3{SHOT box}0M");
    FinishedGraph(box, 1);
    ASSERT_TRUE(box.Run([&] { StudyMenu(box.program); }));
    EXPECT_EQ(FirstRow(box.host.shots().at("box")), "╔════════════════════════════════╗");
    EXPECT_TRUE(box.host.finished());
}

TEST(StudyMenu, OptionWithoutAStudyYetDoesNothingVisible) {
    // Every option key closes the box (lower-case letters as capitals); none beeps or offers
    // printing while its study is missing.
    GraphBench b("O3{SHOT three}Oa{SHOT a}Oz{SHOT z}{ESC}Oh{SHOT h}M");
    FinishedGraph(b, 1);
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    for (const char* shot : {"three", "a", "h"}) {
        EXPECT_EQ(FirstRow(b.host.shots().at(shot)), "") << shot;
        EXPECT_EQ(LastRow(b.host.shots().at(shot)), "Menú anterior, Imprimir, otras Opciones")
            << shot;
    }
    EXPECT_EQ(FirstRow(b.host.shots().at("z")), "╔════════════════════════════════╗")
        << "a key that is not an option is ignored";
    EXPECT_EQ(b.pc.beepCount(), 0);
    EXPECT_TRUE(b.printer->output.empty());
}

TEST(StudyMenu, HelpComesBackToTheRestoredGraph) {
    for (const char* letter : {"", "M"}) {
        GraphBench b("{F1}S{SHOT back}M", GraphSetup{Adapter::Vga, letter});
        FinishedGraph(b, 1);
        RestoreGraph(b.program);  // what comes back: the saved picture, or the redraw with M
        // This has to be a copy, since the run draws on the same frame that it is later compared
        // with.
        const auto graph = b.pc.frame().pixels();
        ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
        EXPECT_EQ(b.pc.modeId(), 12);
        EXPECT_EQ(LastRow(b.host.shots().at("back")), "Menú anterior, Imprimir, otras Opciones");
        // The line is the only thing on the graph screen besides the graph.
        int differences = 0;
        const auto& now = b.pc.frame().pixels();
        // Only the first 464 pixel rows of 640 are compared: 29 text rows of 16 pixels. The 30th
        // holds the menu line, which was not there when the graph was copied.
        for (std::size_t i = 0; i < now.size() && i < 464 * 640; ++i)
            differences += now[i] != graph[i];
        EXPECT_EQ(differences, 0) << "letter " << letter;
    }
}

// Empty keys mean that the outcome must return without waiting for input.
struct OutcomeCase {
    StudyOutcome outcome;
    const char* keys;
    int beeps;
    bool printPrompt;
};

class StudyOutcomeHandling : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(StudyOutcomeHandling, BeepsAndOffersPrintingOrWaitsOrDoesNothing) {
    const OutcomeCase& c = GetParam();
    // Only an outcome that waits for a key takes the shot.
    GraphBench b(c.keys[0] ? std::string("{SHOT after}") + c.keys : std::string());
    FinishedGraph(b, 1);
    b.program.study.studyOutcome = c.outcome;
    ASSERT_TRUE(b.Run([&] { HandleStudyOutcome(b.program); }));
    EXPECT_EQ(b.pc.beepCount(), c.beeps);
    // The count comes first because at() throws for a shot that was never taken, as happens with
    // the outcomes that do not wait.
    const bool prompt = b.host.shots().count("after") &&
                        LastRow(b.host.shots().at("after")).ends_with(":Menú Imprimir");
    EXPECT_EQ(prompt, c.printPrompt);
    EXPECT_TRUE(b.host.finished()) << "every key taken";
    if (c.outcome == StudyOutcome::kDone) {
        EXPECT_EQ(b.program.study.studyOutcome, StudyOutcome::kBackToMenu)
            << "the print prompt leaves 1";
    }
}

// A finished study beeps and offers printing, a message beeps and waits for a key without that
// offer, and the other two return silently.
INSTANTIATE_TEST_SUITE_P(Outcomes, StudyOutcomeHandling,
                         ::testing::Values(OutcomeCase{StudyOutcome::kDone, "M", 1, true},
                                           OutcomeCase{StudyOutcome::kMessageToRead, "x", 1, false},
                                           OutcomeCase{StudyOutcome::kBackToMenu, "", 0, false},
                                           OutcomeCase{StudyOutcome::kNoResult, "", 0, false}));

TEST(StudyMenu, LeavesOnMAndKeepsTheGraphState) {
    GraphBench b("m");
    FinishedGraph(b, 2);
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    EXPECT_EQ(b.program.plot.graphState, 2.0f);
    EXPECT_EQ(b.program.plot.plottedCount, 2.0f);
    // The command is stored as a capital although the script typed a lower-case m.
    EXPECT_EQ(b.program.study.studyCommand, "M");
}

}  // namespace
}  // namespace curvarium
