/*
 * Plays key scripts against the help screens and checks the page shown, the beeps, the colours and
 * the screen left behind. The transcript tests and the F1 test go through the titles and the menu,
 * as a user would. The others use HelpRun, which draws the menu itself, keeps a copy of the screen
 * and calls ShowHelp directly, so a case can start on a chosen page. A script that ends inside the
 * help leaves that page on the screen for the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/study_catalogue.h"
#include "menu_harness.h"
#include "ui/help_pages.h"
#include "ui/menu_screen.h"

namespace curvarium {
namespace {

using testing::CellsText;
using testing::ExpectGolden;
using testing::ScriptRun;

// F1 from F(x) opens page 1; "P" pages forward.
class HelpPageTranscript : public ::testing::TestWithParam<int> {};

TEST_P(HelpPageTranscript, MatchesTheTranscript) {
    const int page = GetParam();
    std::string keys = std::string(testing::kThroughTitles) + "{F1}";
    for (int i = 1; i < page; ++i) keys += "P";
    ScriptRun run(keys + "{SHOT page}");
    run.RunAll();
    ExpectGolden(run.Shot("page"), "help_page_" + std::to_string(page));
    // The shot is the script's last item, so the screen still holds the same page when its colours
    // are read.
    ExpectGolden(testing::ColourShot(run.pc()), "help_page_" + std::to_string(page) + "_colours");
    // Paging from 1 up to 9 never wraps, and only wrapping beeps.
    EXPECT_EQ(run.pc().beepCount(), 0);
}

// Range leaves out its end, so this gives pages 1 to 9.
INSTANTIATE_TEST_SUITE_P(Pages, HelpPageTranscript, ::testing::Range(1, 10));

// Opens the help over a drawn menu screen and plays the keys.
struct HelpRun {
    explicit HelpRun(const std::string& keys, int page = 1) : run(keys) {
        InstallStudies(run.program());  // page 6 lists the catalogue's studies, as after start-up
        DrawMenuScreen(run.program());
        // Copied after the menu is drawn and before the help covers it; the leaving test compares
        // against this.
        before = run.pc().text();
        returned = run.Run([page](Program& p) { ShowHelp(p, page); });
    }
    // The title's nine cells start at column 37, so in " AYUDA 3 " the digit is at index 7, column
    // 44. Gives 0 when row 1 holds no help title; reads one digit only, enough for nine pages.
    int ShownPage() const {
        const std::string top = CellsText(run.pc(), 1, 37, 9);
        return top.rfind(" AYUDA ", 0) == 0 ? top[7] - '0' : 0;
    }
    ScriptRun run;
    TextScreen before;
    // Stays false when the keys run out while the help still waits for one.
    bool returned = false;
};

struct PagingCase {
    const char* keys;
    int startPage;
    int shownPage;
    int beeps;
};

// Lets gtest name the failing case by its start page and keys.
std::ostream& operator<<(std::ostream& out, const PagingCase& c) {
    return out << "page " << c.startPage << " then " << c.keys;
}

class HelpPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(HelpPaging, ShowsThePageAndBeepsOnWrapping) {
    const PagingCase& c = GetParam();
    HelpRun help(c.keys, c.startPage);
    // The help must still be open, or ShownPage would read the menu's first row.
    EXPECT_FALSE(help.returned);
    EXPECT_EQ(help.ShownPage(), c.shownPage);
    EXPECT_EQ(help.run.pc().beepCount(), c.beeps);
}

// Each case gives keys, start page, page shown and beeps. "AP" from page 1 wraps back to 9 and
// forward to 1 again, hence two beeps on an unchanged page.
INSTANTIATE_TEST_SUITE_P(Keys, HelpPaging,
                         ::testing::Values(PagingCase{"", 1, 1, 0}, PagingCase{"", 3, 3, 0},
                                           PagingCase{"", 5, 5, 0}, PagingCase{"P", 1, 2, 0},
                                           PagingCase{"p", 1, 2, 0}, PagingCase{"{PGDN}", 1, 2, 0},
                                           PagingCase{"A", 3, 2, 0}, PagingCase{"a", 3, 2, 0},
                                           PagingCase{"{PGUP}", 3, 2, 0},
                                           PagingCase{"{PGDN}", 9, 1, 1}, PagingCase{"P", 9, 1, 1},
                                           PagingCase{"{PGUP}", 1, 9, 1}, PagingCase{"A", 1, 9, 1},
                                           PagingCase{"AP", 1, 1, 2},
                                           // Every other key leaves the page as it is,
                                           // also the extended keys whose scan codes are
                                           // those of "P", "A" and "S" (Down, F7, Delete).
                                           PagingCase{"{ENTER}X{F1}{UP} ", 4, 4, 0},
                                           PagingCase{"{DOWN}{F7}{DEL}", 4, 4, 0}));

TEST(Help, LeavingRestoresTheExactScreen) {
    // "PPPPS" leaves from page 5, and "AAA{ESC}" from page 7 after wrapping through 9, so the
    // restored screen must not depend on the page left.
    for (const char* keys : {"S", "s", "{ESC}", "PPPPS", "AAA{ESC}"}) {
        HelpRun help(keys);
        EXPECT_TRUE(help.returned) << keys;
        EXPECT_TRUE(help.run.pc().text() == help.before) << keys;
    }
}

TEST(Help, FrameAndPageTextsHaveTheirColours) {
    HelpRun help("");
    const Pc& pc = help.run.pc();
    EXPECT_EQ(pc.text().Cell(1, 1).fg, 1);                       // blue frame
    EXPECT_EQ(pc.text().Cell(1, 38).fg, 4);                      // red " AYUDA "
    EXPECT_EQ(pc.text().Cell(1, 44).fg, 4);                      // and page number
    EXPECT_EQ(CellsText(pc, 25, 5, 19), "'S'alir de la ayuda");  // the key line
    EXPECT_EQ(pc.text().Cell(25, 5).fg, 4);
    EXPECT_EQ(pc.text().Cell(3, 15).fg, 2);  // green title
    EXPECT_EQ(pc.text().Cell(5, 7).fg, 7);   // light grey body
    EXPECT_EQ(pc.text().Cell(9, 20).fg, 3);  // cyan heading
    EXPECT_EQ(pc.text().Cell(12, 40).bg, 0);
}

TEST(Help, OptionLettersAreMagentaAndThePictureCyan) {
    HelpRun six("", 6);
    EXPECT_EQ(six.run.pc().text().Cell(13, 8).fg, 5);
    EXPECT_EQ(six.run.pc().text().Cell(13, 11).fg, 7);
    EXPECT_EQ(six.run.pc().text().Cell(16, 13).fg, 3);
    HelpRun five("", 5);
    const Pc& pc = five.run.pc();
    EXPECT_EQ(pc.text().Cell(16, 35).fg, 0);
    EXPECT_EQ(pc.text().Cell(16, 35).bg, 3);
    EXPECT_EQ(pc.text().Cell(15, 77).bg, 0);  // the box's shadow
    EXPECT_EQ(pc.text().Cell(15, 77).fg, 8);
    EXPECT_EQ(pc.text().Cell(12, 37).bg, 0);  // black again around the picture
    HelpRun nine("", 9);
    EXPECT_EQ(CellsText(nine.run.pc(), 23, 68, 12), "(10-08-1992)");
    EXPECT_EQ(nine.run.pc().text().Cell(23, 68).fg, 14);
}

TEST(Help, F1OpensPageOneInAFunctionFieldAndPageThreeInAParameterField) {
    ScriptRun functions(std::string(testing::kThroughTitles) + "{F1}{SHOT help}");
    functions.RunAll();
    EXPECT_NE(functions.ShotRow("help", 1).find(" AYUDA 1 "), std::string::npos);
    // F(x) is the seventh of eleven fields, so five Downs pass the last one and come round to
    // field 1. Ctrl+A opens the help here in place of F1. The second shot makes the program reach
    // the menu's next key wait after S, so the cursor is checked once the help has closed.
    ScriptRun parameters(std::string(testing::kThroughTitles) +
                         "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{CTRL+A}{SHOT help}S{SHOT back}");
    parameters.RunAll();
    EXPECT_NE(parameters.ShotRow("help", 1).find(" AYUDA 3 "), std::string::npos);
    EXPECT_EQ(parameters.program().cursor.field, 1);
}

}  // namespace
}  // namespace curvarium
