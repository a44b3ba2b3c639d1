#include <gtest/gtest.h>

#include <string>

#include "app/main_key_loop.h"
#include "app/title_screens.h"
#include "menu_harness.h"
#include "ui/menu_screen.h"

namespace curvarium {
namespace {

using testing::CellsText;
using testing::ExpectGolden;
using testing::ScriptRun;

TEST(TitleScreen, MatchesTheTranscript) {
    ScriptRun run("{SHOT title}{ENTER}{SHOT credits}{ENTER}{SHOT tagline}");
    run.RunAll();
    ExpectGolden(run.Shot("title"), "title_screen");
    ExpectGolden(run.Shot("credits"), "title_credits");
    EXPECT_EQ(run.ShotRow("tagline", 1),
              "Todo empezó al tratar de resolver un problema de conejos y gallinas...");
    // The tagline is light grey on the credits' dark grey, not in the credits' green.
    EXPECT_EQ(run.pc().text().Cell(1, 1), (TextCell{'T', 7, 8, false}));
}

TEST(TitleScreen, BoxesHaveTheirColoursAndTheHintBlinks) {
    ScriptRun run("");
    run.Run([](Program& p) { ShowTitleScreen(p); });
    ExpectGolden(testing::ColourShot(run.pc()), "title_screen_colours");
    const TextScreen& text = run.pc().text();
    EXPECT_EQ(CellsText(run.pc(), 8, 40, 28), "CURVARIUM             v:1.13");
    EXPECT_EQ(text.Cell(8, 40).fg, 4);
    EXPECT_EQ(text.Cell(8, 40).bg, 0);
    EXPECT_EQ(text.Cell(1, 1).fg, 0);
    EXPECT_EQ(text.Cell(3, 3).bg, 7);
    EXPECT_EQ(text.Cell(20, 5).bg, 1);   // blue box
    EXPECT_EQ(text.Cell(16, 14).fg, 2);  // green name line
    EXPECT_EQ(text.Cell(14, 41).bg, 6);  // brown box
    EXPECT_EQ(text.Cell(18, 44).ch, 0xDC);
    EXPECT_EQ(text.Cell(18, 44).fg, 7);
    EXPECT_EQ(text.Cell(18, 44).bg, 8);
    EXPECT_EQ(text.Cell(23, 43).bg, 8);  // shadow of the blue box
    for (int row : {20, 21, 22}) {
        const TextCell cell = text.Cell(row, 62);
        EXPECT_EQ(cell.fg, 14);
        EXPECT_TRUE(cell.blink);
        EXPECT_EQ(cell.bg, 5);
    }
    EXPECT_EQ(CellsText(run.pc(), 21, 62, 9), "cualquier");
    EXPECT_EQ(text.Cell(24, 59).bg, 8);
    EXPECT_EQ(run.pc().background(), 8);
}

// The credits are written in green over the dark grey the title screen left, frame and all.
TEST(TitleScreen, TheCreditsAreGreenOnTheTitlesDarkGrey) {
    ScriptRun run("{ENTER}");
    run.Run([](Program& p) {
        ShowTitleScreen(p);
        ShowCreditsScreen(p);
    });
    ExpectGolden(testing::ColourShot(run.pc()), "title_credits_colours");
    EXPECT_EQ(run.pc().text().Cell(1, 1), (TextCell{0xC9, 2, 8, false}));
    EXPECT_EQ(run.pc().text().Cell(3, 9), (TextCell{'P', 2, 8, false}));
}

TEST(TitleScreen, CreditsEndAfterAMinute) {
    // ENTER leaves the title and {WAIT} lets the wait of the credits run out. The clock at exactly
    // 60000 means that nothing else in the run took time.
    ScriptRun run("{ENTER}{WAIT}{SHOT tagline}");
    run.RunAll();
    EXPECT_EQ(run.ShotRow("tagline", 1).substr(0, 4), "Todo");
    EXPECT_EQ(run.pc().NowMs(), 60000u);
}

TEST(TitleScreen, KeysTypedDuringTheTitlesNeverReachTheMenu) {
    // Letters, not ENTER, because a letter that slipped through would be typed into field 7, as
    // the X^2 of the leave tests is.
    ScriptRun run("ABC");
    run.RunAll();
    EXPECT_EQ(run.program().params.fieldText[7], "");
    EXPECT_EQ(CellsText(run.pc(), 14, 18, 10), "F(x) =    ");
}

// The leave question over the menu screen: N and ESC come back to the same menu, S leaves.
class LeaveQuestion : public ::testing::Test {
  protected:
    // Replaces the previous run with a new program, goes through the titles and types X^2 into the
    // menu before the given keys. The loops below call it once per answer, so no answer sees the
    // state left by another.
    void Keys(const std::string& keys) {
        run_ = std::make_unique<ScriptRun>(std::string(testing::kThroughTitles) + "X^2" + keys);
        exitCode_ = run_->RunAll();
    }
    std::unique_ptr<ScriptRun> run_;
    int exitCode_ = -1;
};

TEST_F(LeaveQuestion, MatchesTheTranscript) {
    Keys("{F9}{SHOT question}");
    ExpectGolden(run_->Shot("question"), "title_leave_question");
    ExpectGolden(testing::ColourShot(run_->pc()), "title_leave_question_colours");
    const TextCell s = run_->pc().text().Cell(15, 34);
    EXPECT_EQ(s.ch, 'S');
    EXPECT_EQ(s.fg, 4);
    EXPECT_EQ(s.bg, 3);
}

TEST_F(LeaveQuestion, NoAndEscapeReturnToTheSameMenu) {
    for (const char* answer : {"N", "n", "{ESC}"}) {
        // Y comes after the second shot: it does not disturb the comparison, and its arrival in
        // the field shows that the menu reads keys again.
        Keys(std::string("{SHOT before}{F9}") + answer + "{SHOT after}Y");
        EXPECT_EQ(run_->Shot("after"), run_->Shot("before")) << answer;
        // Neither the question's keys nor the ignored ones reach the field.
        EXPECT_EQ(run_->program().params.fieldText[7], "X^2Y") << answer;
    }
    // Keys other than the answers are ignored, Delete (whose scan code is that of "S") too.
    Keys("{CTRL+S}Q{F1}{DEL}N");
    EXPECT_EQ(run_->program().params.fieldText[7], "X^2");
    // The "end" shot is there only if the program was still running when the script ran out, so 1
    // here means that N led back to the menu.
    EXPECT_EQ(run_->host().shots().count("end"), 1u) << "the program ended";
}

TEST_F(LeaveQuestion, YesShowsTheFarewellAndEnds) {
    for (const char* answer : {"S", "s", "{ENTER}"}) {
        Keys(std::string("{F9}") + answer + "{SHOT farewell}{ENTER}");
        EXPECT_EQ(exitCode_, 0);
        EXPECT_EQ(run_->ShotRow("farewell", 25),
                  std::string(31, ' ') + "... y ahora, mi deseo es comprender al mundo.");
        EXPECT_EQ(run_->pc().text().Cell(25, 32).fg, 7);
        EXPECT_EQ(run_->pc().text().Cell(25, 32).bg, 0);
        // The program ended on its own (no "end" shot) with the screen cleared.
        EXPECT_EQ(run_->host().shots().count("end"), 0u);
        EXPECT_EQ(CellsText(run_->pc(), 25, 32, 4), "    ");
    }
}

TEST_F(LeaveQuestion, TheFarewellWaitsFourSeconds) {
    // No key follows S, so only the time limit can end the farewell.
    Keys("{F9}S{WAIT}");
    EXPECT_EQ(exitCode_, 0);
    EXPECT_EQ(run_->host().shots().count("end"), 0u);
    EXPECT_GE(run_->pc().NowMs(), 4000u);
}

}  // namespace
}  // namespace curvarium

namespace curvarium {
namespace {

// Refused questions leave every cell and colour of the menu as it was.
TEST(RefusedQuestion, LeavesTheMenuCellForCell) {
    for (Key command :
         {Key::Scan(scan::kF9), Key::Char(ch::kCtrlS), Key::Scan(scan::kF4), Key::Char(ch::kTab)}) {
        // The menu is drawn directly, with no titles to pass, so the script holds only the N that
        // refuses the question.
        testing::ScriptRun run("N");
        run.program().params.fieldText[8] = "X+1";
        DrawMenuScreen(run.program());
        // A copy, not a reference: the question is drawn over the screen afterwards, and a
        // reference would compare the screen with itself.
        const TextScreen before = run.pc().text();
        EXPECT_TRUE(run.Run([command](Program& p) { HandleMenuKey(p, command); }));
        EXPECT_TRUE(run.pc().text() == before) << int(command.code);
        EXPECT_EQ(run.program().params.fieldText[8], "X+1");
    }
}

}  // namespace
}  // namespace curvarium
