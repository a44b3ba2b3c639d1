/*
 * Draws boxes, buttons, prompts and texts on a headless PC, waits for keys, and checks the result
 * by reading back cells, rows, the cursor and the key buffer. Each test builds its own Rig, so no
 * screen or key state passes between tests. Keys arrive in two ways: the script given to the Rig
 * is played by the host, while PushKey puts a key in the PC's buffer before a wait begins. Rows
 * and columns count from 1, and a TextCell lists character, foreground, background and blink.
 */
#include <gtest/gtest.h>

#include "platform/pc/cp437.h"
#include "test_support.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

using curvarium::testing::Rig;

// Keeps only the first converted byte, so the argument must be one character; "└" is three bytes
// in UTF-8 but a single code here.
std::uint8_t Code(const char* utf8) {
    return static_cast<std::uint8_t>(Cp437(utf8)[0]);
}

TEST(DrawBox, FrameAndShadow) {
    Rig rig;
    Pc& pc = rig.pc;
    // Grey on blue differs from both the box (0 on 3) and its shadow (8 on 0), so a cell left
    // alone can be told from a painted one.
    pc.SetColour(7, 1);
    pc.ClearScreen();
    // These letters lie where the shadow's bottom row will fall, to show that it recolours cells
    // without erasing them.
    pc.Locate(18, 27);
    pc.Print("XYZ");
    // Column 25, row 9, width 32, height 9: the frame covers columns 25 to 56 and rows 9 to 17.
    DrawBox(rig.program, 25, 9, 32, 9);

    // substr counts bytes, which equals columns here because the 24 cells before the frame are
    // one-byte blanks. The frame's 32 columns are two corners and 30 dashes.
    EXPECT_EQ(
        rig.Row(9).substr(24), "┌" + std::string() + [] {
            std::string s;
            for (int i = 0; i < 30; ++i) s += "─";
            return s + "┐";
        }());
    EXPECT_EQ(pc.ReadCell(17, 25), Code("└"));
    EXPECT_EQ(pc.ReadCell(17, 56), Code("┘"));
    EXPECT_EQ(pc.ReadCell(12, 25), Code("│"));
    EXPECT_EQ(pc.text().Cell(12, 30), (TextCell{' ', 0, 3, false}));

    // Shadow: columns 57-58 of rows 10-17 and row 18 from column 27 to 58, characters kept.
    for (int r = 10; r <= 17; ++r)
        for (int c : {57, 58})
            EXPECT_EQ(pc.text().Cell(r, c), (TextCell{' ', 8, 0, false})) << r << "," << c;
    // Only the colours are compared, as the first three cells hold XYZ rather than blanks.
    for (int c = 27; c <= 58; ++c) {
        EXPECT_EQ(pc.text().Cell(18, c).fg, 8) << c;
        EXPECT_EQ(pc.text().Cell(18, c).bg, 0) << c;
    }
    EXPECT_EQ(pc.text().Cell(18, 27).ch, 'X');
    // The neighbours just outside the shadow keep the original colours: it starts two columns in
    // and one row down.
    EXPECT_EQ(pc.text().Cell(18, 26), (TextCell{' ', 7, 1, false}));
    EXPECT_EQ(pc.text().Cell(9, 57), (TextCell{' ', 7, 1, false}));
    EXPECT_EQ(pc.text().Cell(18, 59), (TextCell{' ', 7, 1, false}));
}

TEST(DrawYesNoChoice, ButtonsAndBeep) {
    Rig rig;
    DrawYesNoChoice(rig.program);
    EXPECT_EQ(rig.Row(15).substr(31), "║ Sí ║     │ no │");
    EXPECT_EQ(rig.pc.text().Cell(15, 34), (TextCell{'S', 4, 3, false}));
    EXPECT_EQ(rig.pc.text().Cell(15, 45), (TextCell{'n', 4, 3, false}));
    EXPECT_EQ(rig.pc.beepCount(), 1);
}

struct YesNoCase {
    const char* keys;
    bool answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// YesNoCase; failures then show the key script.
void PrintTo(const YesNoCase& c, std::ostream* os) {
    *os << c.keys;
}

class ReadYesNoTable : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(ReadYesNoTable, AnswerRule) {
    Rig rig(GetParam().keys);
    EXPECT_EQ(ReadYesNo(rig.program), GetParam().answer);
}

// Ignored keys precede an answer that would differ if they counted: were Delete taken for "S", the
// last case would give true.
INSTANTIATE_TEST_SUITE_P(Keys, ReadYesNoTable,
                         ::testing::Values(YesNoCase{"S", true}, YesNoCase{"s", true},
                                           YesNoCase{"{ENTER}", true}, YesNoCase{"N", false},
                                           YesNoCase{"n", false}, YesNoCase{"{ESC}", false},
                                           YesNoCase{"Y x{F1}{DOWN}n", false},
                                           YesNoCase{"{CTRL+S}{TAB}s", true},
                                           // Delete's scan code is the code of "S": an extended
                                           // key never answers.
                                           YesNoCase{"{DEL}{ESC}", false}));

TEST(WaitKey, AKeyAlreadyWaitingDoesNotEndTheWait) {
    Rig rig("B");
    rig.pc.PushKey(Key::Char('A'));
    WaitKey(rig.program);
    // The wait needed the scripted key B; afterwards both were discarded.
    EXPECT_TRUE(rig.host.finished());
    EXPECT_EQ(rig.pc.pendingKeys(), 0u);
}

TEST(WaitKey, TimedWaitEndsOnTimeOrOnANewKey) {
    // WAIT lets the first timed wait run out; K is left to end the second.
    Rig rig("{WAIT}K");
    rig.pc.PushKey(Key::Char('A'));
    std::uint64_t start = rig.pc.NowMs();
    EXPECT_FALSE(rig.pc.WaitKeyPress(4.0));
    EXPECT_EQ(rig.pc.NowMs() - start, 4000u);
    EXPECT_EQ(rig.pc.pendingKeys(), 1u);  // the old key stays waiting
    EXPECT_TRUE(rig.pc.WaitKeyPress(4.0));
    // A and K are both still there: WaitKeyPress reports a key without taking it from the buffer.
    EXPECT_EQ(rig.pc.pendingKeys(), 2u);
}

TEST(ClearLines, FortyBlanksOnTheStatusAndTitleRows) {
    Rig rig;
    rig.program.profile.textRows = 25;
    rig.pc.Locate(25, 1);
    rig.pc.Print(std::string(79, '#'));
    rig.pc.Locate(1, 1);
    rig.pc.Print(std::string(50, '#'));
    ClearPromptLines(rig.program);
    // Of the 50 marks 40 are blanked and 10 stay; the leading blanks survive in Row, which cuts
    // only trailing ones.
    EXPECT_EQ(rig.Row(1), std::string(40, ' ') + std::string(10, '#'));
    EXPECT_EQ(rig.Row(25), std::string(40, ' ') + std::string(39, '#'));
    EXPECT_EQ(rig.Row(2), "");  // the last row was written without scrolling
}

// A text is written without a new line unless one is asked for: on the last row the screen does
// not scroll, and the cursor stays just after the text.
TEST(PrintText, GoesToANewLineOnlyWhenAskedTo) {
    for (const bool asked : {false, true}) {
        Rig rig;
        rig.pc.Locate(1, 1);
        rig.pc.Print("top");
        rig.pc.Locate(25, 1);
        if (asked)
            PrintText(rig.program, "Modo", true);
        else
            PrintText(rig.program, "Modo");
        // The "t" of "top" is the scroll detector: a new line on row 25 pushes row 1 off the
        // screen.
        EXPECT_EQ(rig.pc.ReadCell(1, 1), asked ? ' ' : 't') << asked;
        EXPECT_EQ(rig.pc.cursorRow(), 25) << asked;
        // "Modo" fills columns 1 to 4, which leaves the cursor at 5.
        EXPECT_EQ(rig.pc.cursorColumn(), asked ? 1 : 5) << asked;
    }
}

struct StatusRowCase {
    int mode;
    int textRows;
    int columns;
};

class StatusRowOfEachMode : public ::testing::TestWithParam<StatusRowCase> {};

TEST_P(StatusRowOfEachMode, FortyBlanksInTheCurrentColoursWithoutANewLine) {
    const StatusRowCase& c = GetParam();
    Rig rig;
    // The mode comes first because the row used below depends on it: row 30 is the last one in
    // mode 12.
    ASSERT_TRUE(rig.pc.SetGraphicsMode(c.mode));
    rig.program.profile.textRows = static_cast<std::int16_t>(c.textRows);
    rig.pc.Locate(1, 1);
    rig.pc.Print("title");
    rig.pc.Locate(c.textRows, 1);
    rig.pc.Print(std::string(static_cast<std::size_t>(c.columns), '#'));
    // Set after the marks are printed, so the blanks can only get 14 on 1 from the clearing
    // itself.
    rig.pc.SetColour(14, 1);
    ClearStatusLine(rig.program);
    for (int col = 1; col <= 40; ++col)
        ASSERT_EQ(rig.pc.text().Cell(c.textRows, col), (TextCell{' ', 14, 1, false})) << col;
    // With 40 columns the whole row is blanked and there is no column 41 to look at.
    if (c.columns > 40) {
        EXPECT_EQ(rig.pc.ReadCell(c.textRows, 41), '#');
    }
    EXPECT_EQ(rig.pc.cursorRow(), c.textRows);
    EXPECT_EQ(rig.pc.ReadCell(1, 1), 't');  // nothing scrolled
}

INSTANTIATE_TEST_SUITE_P(Modes, StatusRowOfEachMode,
                         ::testing::Values(StatusRowCase{12, 30, 80}, StatusRowCase{9, 25, 80},
                                           StatusRowCase{1, 25, 40}, StatusRowCase{2, 25, 80}));

TEST(DrawBox, AtTheScreenEdgeTheShadowIsCut) {
    Rig rig;
    // The shadow would need columns 81 and 82 and row 26.
    DrawBox(rig.program, 70, 20, 11, 6);  // frame to column 80 and row 25, shadow off the screen
    EXPECT_EQ(rig.pc.ReadCell(25, 80), Code("┘"));
    EXPECT_EQ(rig.pc.ReadCell(20, 80), Code("┐"));
    EXPECT_EQ(rig.pc.ReadCell(1, 1), ' ');  // nothing wrapped or scrolled
    EXPECT_EQ(rig.pc.ReadCell(21, 1), ' ');
}

TEST(ScreenCopies, RestoreBringsBackEveryCell) {
    Rig rig;
    rig.pc.SetColour(14, 1);
    PrintAt(rig.program, 3, 5, "copia uno");
    SaveScreen(rig.program, 1);
    // Drawn after the first copy, so copy 1 holds one text and copy 2 holds both.
    PrintAt(rig.program, 10, 5, "copia dos");
    SaveScreen(rig.program, 2);
    rig.pc.ClearScreen();
    RestoreScreen(rig.program, 1);
    EXPECT_EQ(rig.Row(3), "    copia uno");
    // An empty row 10 shows that neither the later drawing nor the second save changed copy 1.
    EXPECT_EQ(rig.Row(10), "");
    EXPECT_EQ(rig.pc.text().Cell(3, 5), (TextCell{'c', 14, 1, false}));
    // Copy 2 must outlast the restoring of copy 1.
    RestoreScreen(rig.program, 2);
    EXPECT_EQ(rig.Row(10), "    copia dos");
}

}  // namespace
}  // namespace curvarium
