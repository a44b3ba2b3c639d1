/*
 * Checks the menu screen cell by cell after it is drawn. Some tests call DrawMenuScreen directly
 * on a Pc and a Program set up by hand; the others run the program from a key script through the
 * title screens, so that startup has its say as well. What lands on the screen is read back with
 * CellsText, Cell or a named shot and compared with literal texts, golden transcripts or a second
 * screen. Values put into params or profile must be set before the draw, since drawing is what
 * turns them into cells.
 */
#include <gtest/gtest.h>

#include "menu_harness.h"
#include "ui/menu_screen.h"

namespace curvarium {
namespace {

using testing::CellsText;
using testing::ExpectGolden;
using testing::ScriptRun;
using testing::Utf8Length;

TEST(MenuScreen, DefaultsMatchTheTranscript) {
    ScriptRun run(std::string(testing::kThroughTitles) + "{SHOT menu}");
    run.RunAll();
    ExpectGolden(run.Shot("menu"), "menu_defaults");
    // The text came from the shot, but the colours are read from the live screen. The two agree
    // because no key follows the shot in the script.
    ExpectGolden(testing::ColourShot(run.pc()), "menu_defaults_colours");
    // The cursor mark is the last write: its colours stay in force.
    EXPECT_EQ(run.pc().foreground(), 7);
    EXPECT_EQ(run.pc().background(), 0);
}

// Drawn over whatever the screen held (here a graph screen with text and pixels on it), the menu
// screen is the text screen it is on a fresh PC, cell for cell, colours and blinking included.
TEST(MenuScreen, DrawnOverAnotherScreenKeepsNothingOfIt) {
    Pc fresh;
    // Both programs get mode 12 because the menu prints the mode's name; differing modes would
    // make row 2 differ.
    Program clean(fresh);
    clean.profile.graphicsMode = 12;
    DrawMenuScreen(clean);

    Pc pc;
    Program program(pc);
    program.profile.graphicsMode = 12;
    ASSERT_TRUE(pc.SetGraphicsMode(12));
    // Neither colour is the menu's usual 0 on 7, and both are still in force when the menu is
    // drawn, so a cell written without setting its own colours would show up.
    pc.SetColour(20, 5);
    // The bounds are read after the mode switch, so they follow the graphics mode's text grid, not
    // the menu's.
    for (int row = 1; row <= pc.text().rows(); ++row) {
        pc.Locate(row, 1);
        pc.Print(std::string(static_cast<std::size_t>(pc.text().columns() - 1), '#'));
    }
    DrawMenuScreen(program);
    EXPECT_TRUE(pc.inTextMode());
    // The loop below takes its bounds from one screen and indexes both, so unequal sizes must stop
    // the test here.
    ASSERT_EQ(pc.text().rows(), fresh.text().rows());
    ASSERT_EQ(pc.text().columns(), fresh.text().columns());
    for (int row = 1; row <= pc.text().rows(); ++row)
        for (int column = 1; column <= pc.text().columns(); ++column) {
            const TextCell got = pc.text().Cell(row, column);
            const TextCell want = fresh.text().Cell(row, column);
            EXPECT_TRUE(got.ch == want.ch && got.fg == want.fg && got.bg == want.bg &&
                        got.blink == want.blink)
                << "row " << row << " column " << column;
        }
}

// Texts and colours of the layout, cell by cell: (row, column, text, foreground, background).
struct LayoutCell {
    int row;
    int column;
    const char* text;
    int foreground;
    int background;
};

// Lets the test framework print a failing case as its position and text.
std::ostream& operator<<(std::ostream& out, const LayoutCell& c) {
    return out << "(" << c.row << ", " << c.column << ") \"" << c.text << "\"";
}

class MenuScreenLayout : public ::testing::TestWithParam<LayoutCell> {};

TEST_P(MenuScreenLayout, TextAndColours) {
    const LayoutCell& want = GetParam();
    Pc pc;
    Program program(pc);
    program.profile.graphicsMode = 12;
    // Field 9 is on row 16, where the case at column 25 expects this text.
    program.params.fieldText[9] = "X^2";
    DrawMenuScreen(program);
    // Counts characters, not bytes: "┌──" is nine bytes in UTF-8 but covers three cells.
    const std::size_t length = Utf8Length(want.text);
    EXPECT_EQ(CellsText(pc, want.row, want.column, length), want.text);
    for (std::size_t i = 0; i < length; ++i) {
        const TextCell cell = pc.text().Cell(want.row, want.column + static_cast<int>(i));
        EXPECT_EQ(cell.fg, want.foreground) << "column " << want.column + static_cast<int>(i);
        EXPECT_EQ(cell.bg, want.background) << "column " << want.column + static_cast<int>(i);
        EXPECT_FALSE(cell.blink);
    }
}

// Positions are 1-based on an 80 by 25 screen: a three-character text at column 78 of row 25 ends
// in the bottom right corner. "Modo Pantalla: " takes 15 cells from column 59, which puts the mode
// name at 74.
INSTANTIATE_TEST_SUITE_P(
    Cells, MenuScreenLayout,
    ::testing::Values(LayoutCell{1, 1, "┌──", 0, 7}, LayoutCell{25, 78, "──┘", 0, 7},
                      LayoutCell{13, 80, "│", 0, 7}, LayoutCell{2, 59, "Modo Pantalla: ", 0, 7},
                      LayoutCell{2, 74, "VGA", 10, 7}, LayoutCell{3, 34, "PANTALLA MENU", 4, 7},
                      LayoutCell{4, 13, "valor anterior", 1, 7},
                      // The values in force, in the general number format from column 17.
                      LayoutCell{6, 17, "-7.5 ", 1, 7}, LayoutCell{7, 17, " 7.5 ", 1, 7},
                      LayoutCell{8, 17, " 1 ", 1, 7}, LayoutCell{10, 17, "-4 ", 1, 7},
                      LayoutCell{11, 17, " 4 ", 1, 7}, LayoutCell{12, 17, " 1 ", 1, 7},
                      LayoutCell{7, 26, "Eje X  ┤    derecha    ≥ 0   :", 1, 7},
                      LayoutCell{10, 33, "┌    inferior   ≤ 0   :", 1, 7},
                      LayoutCell{9, 3, "PARAMETROS:", 14, 7},
                      LayoutCell{16, 3, "FUNCIONES :", 14, 7}, LayoutCell{17, 18, "I(x) =", 1, 7},
                      LayoutCell{6, 57, "-7.5", 0, 7}, LayoutCell{12, 57, "1", 0, 7},
                      LayoutCell{16, 25, "X^2", 0, 7},
                      LayoutCell{20, 31, "Control + Mayúsculas", 0, 7},
                      LayoutCell{22, 67, "║Dibujar║", 0, 7},
                      LayoutCell{24, 6, "    ESC         F1         F4", 0, 7},
                      // The field cursor on F(x).
                      LayoutCell{14, 25, " ", 7, 0}, LayoutCell{14, 26, " ", 0, 7}));

TEST(MenuScreen, PreviousValuesAreRoundedForDisplay) {
    Pc pc;
    Program program(pc);
    program.params.xRight = 1234.567f;
    program.params.yUpper = 4567.8f;
    DrawMenuScreen(program);
    // The leading blank is the sign's place, taken by the minus in "-7.5 ".
    EXPECT_EQ(CellsText(pc, 7, 17, 8), " 1234.6 ");
    EXPECT_EQ(CellsText(pc, 11, 17, 6), " 4568 ");
    // The field itself shows the number unrounded.
    EXPECT_EQ(CellsText(pc, 11, 57, 6), "4567.8");
}

TEST(MenuScreen, RedrawingRewritesOnlyTheParameterFields) {
    Pc pc;
    Program program(pc);
    // A parameter field's text is rebuilt from its number, here -7.5, so text not yet taken into
    // the number is lost. A function field has no number behind it and keeps its text.
    program.params.fieldText[1] = "junk";
    program.params.fieldText[11] = "SEN(X)";
    DrawMenuScreen(program);
    EXPECT_EQ(program.params.fieldText[1], "-7.5");
    EXPECT_EQ(program.params.fieldText[11], "SEN(X)");
    EXPECT_EQ(CellsText(pc, 18, 25, 6), "SEN(X)");
}

struct ModeCase {
    Adapter adapter;
    // Passed as the command line; when empty, the adapter alone decides, and "e" on a VGA gives
    // EGA.
    const char* letter;
    const char* shown;
};

std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
    return out << "letter \"" << c.letter << "\" shows " << c.shown;
}

class MenuScreenModeName : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MenuScreenModeName, NamesTheChosenMode) {
    PcSettings settings;
    settings.adapter = GetParam().adapter;
    ScriptRun run(std::string(testing::kThroughTitles) + "{SHOT menu}", settings,
                  GetParam().letter);
    run.RunAll();
    const std::string row = run.ShotRow("menu", 2);
    // The blank after the name makes the match end there, so a longer name that merely starts the
    // same fails.
    EXPECT_NE(row.find(std::string("Modo Pantalla: ") + GetParam().shown + " "), std::string::npos)
        << row;
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, MenuScreenModeName,
    ::testing::Values(ModeCase{Adapter::Vga, "", "VGA"}, ModeCase{Adapter::Ega, "", "EGA"},
                      ModeCase{Adapter::Vga, "e", "EGA"}, ModeCase{Adapter::Cga, "", "CGA 1"},
                      ModeCase{Adapter::Vga, "2", "CGA 2"}, ModeCase{Adapter::None, "", "NO"}));

}  // namespace
}  // namespace curvarium
