/*
 * Checks the small dialogues that studies share: the prompt to continue or go back, the look at
 * the keyboard for ESC, the list of functions in use and the setup of number entry. The prompt
 * reports its answer through the study outcome, and the ESC check passes through that same prompt.
 * Screen positions depend on the adapter, so the tests set the graphics mode before anything is
 * printed.
 */
#include <gtest/gtest.h>

#include "graph/study_prompts.h"
#include "graph_test_support.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

// The row and the column are where the prompt's first character, the bar, must stand, both counted
// from 1.
struct PromptCase {
    Adapter adapter;
    int row;
    int column;
};

class ContinueOrMenuPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(ContinueOrMenuPrompt, StandsLeftOfThePromptColumnAndWaitsForCOrM) {
    const PromptCase& c = GetParam();
    GraphBench b("{SHOT shown}xZ{F1}{ENTER}{SHOT still}m", GraphSetup{c.adapter});
    SetGraphicsMode(b.program);
    ASSERT_TRUE(b.Run([&] { AskContinueOrMenu(b.program); }));
    const std::string shown = b.host.shots().at("shown");
    // With column 66 the bar follows 65 blanks.
    std::string expected =
        std::string(static_cast<std::size_t>(c.column - 1), ' ') + "|Continúa Menú";
    // Just one closing newline is dropped, so the prompt must be on the very last row of the shot;
    // empty rows below it would make the comparison fail.
    std::string last = shown.substr(0, shown.size() - 1);
    last = last.substr(last.rfind('\n') + 1);
    EXPECT_EQ(last, expected);
    EXPECT_EQ(b.host.shots().at("still"), shown) << "other keys change nothing";
    EXPECT_EQ(b.program.study.studyOutcome, StudyOutcome::kBackToMenu)
        << "lower-case m goes back to the menu";
    EXPECT_EQ(b.RowText(c.row), "") << "the prompt is erased";
    // One beep in all, although four keys were ignored on the way.
    EXPECT_EQ(b.pc.beepCount(), 1);
}

// The erasing blanks run one cell past the prompt, to the row's last column: whatever a study
// had written under the prompt is gone with it, and what lies left of it stays.
TEST_P(ContinueOrMenuPrompt, ErasesFromItsColumnToTheRowsEnd) {
    const PromptCase& c = GetParam();
    GraphBench b("C", GraphSetup{c.adapter});
    SetGraphicsMode(b.program);
    const int columns = b.pc.text().columns();
    b.pc.Locate(c.row, 1);
    // Filling the whole row shows exactly which cells are erased. The prompt has 14 characters, so
    // from column 66 it ends at 79 and the extra blank clears 80; the 65 marks on the left
    // survive.
    b.pc.Print(std::string(static_cast<std::size_t>(columns), '#'));
    ASSERT_TRUE(b.Run([&] { AskContinueOrMenu(b.program); }));
    EXPECT_EQ(b.RowText(c.row), std::string(static_cast<std::size_t>(c.column - 1), '#'));
}

INSTANTIATE_TEST_SUITE_P(Modes, ContinueOrMenuPrompt,
                         ::testing::Values(PromptCase{Adapter::Vga, 30, 66},
                                           PromptCase{Adapter::Ega, 25, 66},
                                           PromptCase{Adapter::Cga, 25, 26}));

TEST(ContinueOrMenuPrompt, CContinues) {
    GraphBench b("c");
    SetGraphicsMode(b.program);
    // Starting from the opposite outcome makes sure that C itself sets the result.
    b.program.study.studyOutcome = StudyOutcome::kBackToMenu;
    ASSERT_TRUE(b.Run([&] { AskContinueOrMenu(b.program); }));
    EXPECT_EQ(b.program.study.studyOutcome, StudyOutcome::kDone);
}

TEST(CheckEscape, ConsumesAnyOtherKeyAndNeverWaits) {
    GraphBench b("{POLLS 1}a");
    SetGraphicsMode(b.program);
    ASSERT_TRUE(b.Run([&] { CheckEscape(b.program); }));
    EXPECT_EQ(b.pc.pendingKeys(), 0u);
    EXPECT_EQ(b.pc.beepCount(), 0);
    // The script is used up by now, so a call that waited for a key could not complete.
    ASSERT_TRUE(b.Run([&] { CheckEscape(b.program); })) << "no key waiting: returns at once";
}

TEST(CheckEscape, EscAsksToContinue) {
    // ESC alone decides nothing: it brings up the prompt, and the M answers that.
    GraphBench b("{POLLS 1}{ESC}M");
    SetGraphicsMode(b.program);
    ASSERT_TRUE(b.Run([&] { CheckEscape(b.program); }));
    EXPECT_EQ(b.program.study.studyOutcome, StudyOutcome::kBackToMenu);
}

TEST(ListActiveSlots, ListsTheNonEmptySlotsInOrderAndKeepsTheRest) {
    GraphBench b("");
    auto& slots = b.program.study.activeSlots;
    // Every entry starts with its own index, so an entry that was not written can be told from one
    // that was.
    slots = {0, 1, 2, 3, 4, 5};
    b.SetFunction(10, "X");
    ListActiveSlots(b.program);
    EXPECT_EQ(slots[1], 10);
    EXPECT_EQ(slots[2], 2) << "entries beyond the count keep what they held";
    // Slots 8 and 11 are filled after 10, yet the list must come out as 8, 10, 11: by slot number,
    // not by the order of filling.
    b.SetFunction(8, "X");
    b.SetFunction(11, "X");
    ListActiveSlots(b.program);
    EXPECT_EQ(slots[1], 8);
    EXPECT_EQ(slots[2], 10);
    EXPECT_EQ(slots[3], 11);
}

TEST(ReadStudyNumber, SetsUpNineCharactersOnTheStatusRow) {
    GraphBench b("", GraphSetup{Adapter::Ega});
    SetGraphicsMode(b.program);
    b.program.editor.buffer = "old";
    // The script holds no key to finish the entry, so the result of the run is not asserted; only
    // the editor's setup matters here.
    b.Run([&] { ReadStudyNumber(b.program, 30); });
    const LineEditor& e = b.program.editor;
    EXPECT_EQ(e.row, 25.0f);
    EXPECT_EQ(e.firstColumn, 30.0f);
    // Nine characters from column 30 end at 30 + 9 - 1 = 38.
    EXPECT_EQ(e.lastColumn, 38.0f);
    EXPECT_EQ(e.cursorStyle, 0.0f);
}

}  // namespace
}  // namespace curvarium
