#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

#include "app/main_key_loop.h"
#include "menu_harness.h"
#include "ui/menu_screen.h"
#include "ui/parameter_input.h"

namespace curvarium {
namespace {

using testing::CellsText;
using testing::ScriptRun;

// The one cell of the field rows drawn light grey on black: the field cursor.
std::optional<std::pair<int, int>> CursorCell(const Pc& pc) {
    std::optional<std::pair<int, int>> found;
    for (int row = 6; row <= 18; ++row)
        for (int col = 2; col <= 79; ++col) {
            const TextCell cell = pc.text().Cell(row, col);
            if (cell.bg == 0 && cell.fg == 7) {
                EXPECT_FALSE(found) << "two cursors";
                found = {row, col};
            }
        }
    return found;
}

// Runs the program to the menu screen, then the keys; the state is the one left when the
// keys ran out.
// X unit is field 3: down from F(x) through J(x), X left and X right.
constexpr const char* kToXUnit = "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}";

class MenuKeys : public ::testing::Test {
  protected:
    void Keys(const std::string& keys, PcSettings settings = {}) {
        run_ = std::make_unique<ScriptRun>(std::string(testing::kThroughTitles) + keys, settings);
        run_->RunAll();
    }
    Pc& pc() { return run_->pc(); }
    Program& program() { return run_->program(); }
    std::pair<int, int> Cursor() { return CursorCell(pc()).value_or(std::pair{0, 0}); }
    std::string FieldRow(int row) { return CellsText(pc(), row, 25, 50); }
    std::unique_ptr<ScriptRun> run_;
};

TEST_F(MenuKeys, DownFromJGoesToXLeftAndUpComesBack) {
    Keys("{DOWN}{DOWN}{DOWN}{DOWN}");
    EXPECT_EQ(Cursor(), (std::pair{18, 25}));
    Keys("{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}");
    EXPECT_EQ(Cursor(), (std::pair{6, 57}));
    EXPECT_EQ(program().cursor.field, 1);
    Keys("{DOWN}{DOWN}{DOWN}{DOWN}{RIGHT}{DOWN}{UP}");
    EXPECT_EQ(Cursor(), (std::pair{18, 25}));
    EXPECT_EQ(program().cursor.pos, 1);
}

TEST_F(MenuKeys, UpFromFGoesThroughTheParameters) {
    Keys("{UP}");
    EXPECT_EQ(Cursor(), (std::pair{12, 57}));
    Keys("{UP}{UP}{UP}{UP}{UP}{UP}{UP}");
    EXPECT_EQ(Cursor(), (std::pair{18, 25}));  // J(x): before 1 comes 11
}

TEST_F(MenuKeys, InsertionIntoAFullFieldDropsTheLastCharacter) {
    const std::string fifty = "1234567890ABCDEFGHIJ1234567890KLMNOPQRST1234567890";
    std::string keys = fifty;
    Keys(keys + "{SHOT full}");
    EXPECT_EQ(program().params.fieldText[7], fifty);
    EXPECT_EQ(program().cursor.pos, 50);  // the cursor stays on the last cell
    Keys(keys + "{RIGHT}");               // and Right cannot take it out of the field
    EXPECT_EQ(program().cursor.pos, 50);
    EXPECT_EQ(Cursor(), (std::pair{14, 74}));
    // Typing at position 50 replaces the last character.
    Keys(keys + "Z");
    EXPECT_EQ(program().params.fieldText[7], fifty.substr(0, 49) + "Z");
    EXPECT_EQ(Cursor(), (std::pair{14, 74}));
    // At position 10 the character goes in and the 50th drops off.
    for (int i = 0; i < 40; ++i) keys += "{LEFT}";
    Keys(keys + "*");
    EXPECT_EQ(program().params.fieldText[7], fifty.substr(0, 9) + "*" + fifty.substr(9, 40));
    EXPECT_EQ(FieldRow(14), program().params.fieldText[7]);
    EXPECT_EQ(program().cursor.pos, 11);
}

TEST_F(MenuKeys, LowerCaseIsTypedInCapitals) {
    Keys("sen(x)");
    EXPECT_EQ(CellsText(pc(), 14, 25, 7), "SEN(X) ");
    EXPECT_EQ(program().params.fieldText[7], "SEN(X)");
    EXPECT_EQ(Cursor(), (std::pair{14, 31}));
    // Marking the cursor is the last write of every key: its colours stay in force.
    EXPECT_EQ(pc().foreground(), 7);
    EXPECT_EQ(pc().background(), 0);
}

TEST_F(MenuKeys, CharactersThirtyOneAndOneHundredTwentySevenAreTyped) {
    Keys("A\x1f\x7f");
    EXPECT_EQ(program().params.fieldText[7], "A\x1f\x7f");
    EXPECT_EQ(pc().text().Cell(14, 26).ch, 0x1F);
    EXPECT_EQ(pc().text().Cell(14, 27).ch, 0x7F);
    EXPECT_EQ(Cursor(), (std::pair{14, 28}));
    // In a parameter field they are refused like any other character that is not a number's.
    Keys(std::string(kToXUnit) + "\x1f\x7f");
    EXPECT_EQ(program().params.fieldText[3], "1");
    EXPECT_EQ(pc().beepCount(), 2);
}

TEST_F(MenuKeys, ReturnOnAnEmptyFunctionStillDrawsTheOthers) {
    Keys("{DOWN}X/2{UP}{ENTER}{SHOT studies}");
    EXPECT_EQ(program().plot.graphState, 2.0f);
    EXPECT_EQ(program().params.drawnText[8], "X/2");
    std::istringstream rows(run_->Shot("studies"));
    std::string row, last;
    while (std::getline(rows, row)) last = row;
    EXPECT_EQ(last, "Menú anterior, Imprimir, otras Opciones");
}

TEST_F(MenuKeys, ABlankDoesNothing) {
    Keys("A B");
    EXPECT_EQ(program().params.fieldText[7], "AB");
    EXPECT_EQ(pc().beepCount(), 0);
}

TEST_F(MenuKeys, RightStopsAfterTheLastCharacterAndLeftAtTheFirst) {
    Keys("AB{LEFT}{LEFT}{LEFT}{LEFT}");
    EXPECT_EQ(program().cursor.pos, 1);
    Keys("AB{LEFT}{LEFT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}");
    EXPECT_EQ(program().cursor.pos, 3);
    Keys("AB{LEFT}{LEFT}{BS}");
    EXPECT_EQ(program().params.fieldText[7], "AB");
    EXPECT_EQ(program().cursor.pos, 1);
    Keys("AB{LEFT}{BS}");  // from position 2 it takes the first character
    EXPECT_EQ(program().params.fieldText[7], "B");
    EXPECT_EQ(program().cursor.pos, 1);
}

TEST_F(MenuKeys, DeleteAndBackspaceEraseTheLeftoverCell) {
    Keys("ABC{LEFT}{LEFT}{DEL}");
    EXPECT_EQ(program().params.fieldText[7], "AC");
    EXPECT_EQ(FieldRow(14).substr(0, 4), "AC  ");
    Keys("ABC{BS}");
    EXPECT_EQ(program().params.fieldText[7], "AB");
    EXPECT_EQ(FieldRow(14).substr(0, 3), "AB ");
    EXPECT_EQ(program().cursor.pos, 3);
}

TEST_F(MenuKeys, ALetterInAParameterFieldOnlyBeeps) {
    Keys(std::string(kToXUnit) + "A");
    EXPECT_EQ(pc().beepCount(), 1);
    EXPECT_EQ(program().params.fieldText[3], "1");
    EXPECT_EQ(Cursor(), (std::pair{8, 57}));
    Keys(std::string(kToXUnit) + "-.");
    EXPECT_EQ(pc().beepCount(), 0);
    EXPECT_EQ(program().params.fieldText[3], "-.1");
}

TEST_F(MenuKeys, LeavingAParameterFieldCorrectsTheAxes) {
    // X unit 2: the X axis spans 15 of the new units.
    Keys(std::string(kToXUnit) + "2{DEL}{DOWN}");
    EXPECT_FLOAT_EQ(program().params.xUnit, 2);
    EXPECT_EQ(CellsText(pc(), 6, 57, 4), "-15 ");
    EXPECT_EQ(CellsText(pc(), 7, 57, 4), "15  ");
    EXPECT_EQ(Cursor(), (std::pair{10, 57}));
    // The "valor anterior" column keeps the values of the last drawing.
    EXPECT_EQ(CellsText(pc(), 6, 17, 5), "-7.5 ");
}

TEST_F(MenuKeys, DrawingWithCtrlDAlsoCorrectsTheAxesFirst) {
    for (const char* draw : {"{ENTER}", "{CTRL+D}"}) {
        Keys(std::string(kToXUnit) + "2{DEL}" + draw);
        EXPECT_FLOAT_EQ(program().params.xUnit, 2) << draw;
        EXPECT_FLOAT_EQ(program().params.xLeft, -15) << draw;
        EXPECT_FLOAT_EQ(program().params.xRight, 15) << draw;
    }
}

TEST_F(MenuKeys, TabOpensTheInitialiseQuestion) {
    Keys("X^2{TAB}{SHOT question}N{SHOT refused}");
    testing::ExpectGolden(run_->Shot("question"), "menu_initialise_question");
    EXPECT_EQ(program().params.fieldText[7], "X^2");
    EXPECT_EQ(Cursor(), (std::pair{14, 28}));
    Keys("X^2{TAB}");  // the script ends on the question
    testing::ExpectGolden(testing::ColourShot(pc()), "menu_initialise_question_colours");
    // The refused question leaves exactly the menu that was there.
    Keys("X^2{SHOT before}{F4}{ESC}{SHOT after}");
    EXPECT_EQ(run_->Shot("after"), run_->Shot("before"));
    Keys("X^2{CTRL+I}S");
    EXPECT_EQ(program().params.fieldText[7], "");
    EXPECT_EQ(Cursor(), (std::pair{14, 25}));
}

TEST_F(MenuKeys, EscapeBeforeAnyDrawingDropsTheFunctions) {
    Keys("X^2{DOWN}1/X{SHOT typed}{ESC}{SHOT continued}");
    EXPECT_NE(run_->Shot("typed").find("1/X"), std::string::npos);
    EXPECT_EQ(program().params.fieldText[7], "");
    EXPECT_EQ(program().params.fieldText[8], "");
    EXPECT_EQ(Cursor(), (std::pair{14, 25}));
    Keys("{CTRL+C}");
    EXPECT_EQ(program().params.fieldText[1], "-7.5");
}

TEST_F(MenuKeys, EscapeRestoresTheParametersOfTheLastDrawing) {
    Keys(std::string(kToXUnit) + "2{DEL}{DOWN}{ESC}");
    EXPECT_FLOAT_EQ(program().params.xUnit, 1);
    EXPECT_FLOAT_EQ(program().params.xLeft, -7.5f);
    EXPECT_EQ(CellsText(pc(), 6, 57, 5), "-7.5 ");
}

TEST_F(MenuKeys, TheSyntaxErrorReportShowsOverTheMenuAndGoesAway) {
    Keys("2X{SHOT typed}{DOWN}{SHOT report}{ENTER}{SHOT after}");
    testing::ExpectGolden(run_->Shot("report"), "menu_syntax_error");
    EXPECT_EQ(run_->Shot("after"), run_->Shot("typed"));
    // The key that closed the report was not typed into the field.
    EXPECT_EQ(program().params.fieldText[7], "2X");
}

TEST_F(MenuKeys, TheCalculatorOpensOverTheMenuAndLeavesItAsItWas) {
    for (const char* open : {"{F5}", "{CTRL+L}"}) {
        Keys(std::string("X{SHOT before}") + open + "{SHOT calculator}2+3{ENTER}{SHOT result}Q" +
             "{SHOT after}");
        EXPECT_NE(run_->ShotRow("calculator", 15).find("CALCULADORA"), std::string::npos) << open;
        EXPECT_NE(run_->ShotRow("result", 19).find("EL RESULTADO ES: 5 "), std::string::npos)
            << run_->Shot("result");
        EXPECT_EQ(run_->Shot("after"), run_->Shot("before")) << open;
        EXPECT_EQ(program().params.fieldText[7], "X") << open;
        EXPECT_EQ(Cursor(), (std::pair{14, 26})) << open;
    }
}

TEST_F(MenuKeys, ASyntaxErrorHoldsTheCursorInTheField) {
    Keys("2X{DOWN}{SHOT report}{ENTER}");
    EXPECT_EQ(program().params.fieldText[7], "2X");
    EXPECT_EQ(Cursor(), (std::pair{14, 27}));
    EXPECT_EQ(program().evalStatus, 0);
    Keys("2X{ENTER}{ENTER}");  // RETURN draws nothing either
    EXPECT_EQ(program().plot.graphState, 0);
    EXPECT_EQ(Cursor(), (std::pair{14, 27}));
}

// Keys that are no command: extended keys whose scan code is a printable character's code
// (Home is "G", PgDn "Q", F2 "<"), control characters without a command, characters beyond 127
// and the blank. They change nothing, in a function field or a parameter field, and never beep.
struct IdleKey {
    Key key;
    const char* name;
};

std::ostream& operator<<(std::ostream& out, const IdleKey& k) {
    return out << k.name;
}

class MenuIdleKeys : public ::testing::TestWithParam<IdleKey> {};

TEST_P(MenuIdleKeys, ChangeNothingAndDoNotBeep) {
    for (const MenuCursor at : {MenuCursor{7, 2}, MenuCursor{3, 1}}) {
        ScriptRun run("");
        Program& p = run.program();
        p.params.fieldText[7] = "X+1";
        DrawMenuScreen(p);
        // Move the mark from F(x) to the chosen cell, as the key loop would have left it.
        Pc& pc = run.pc();
        pc.WriteCell(14, 25, pc.ReadCell(14, 25), 0, 7);
        const MenuField& field = MenuFields()[static_cast<std::size_t>(at.field)];
        const int column = field.firstColumn + at.pos - 1;
        pc.WriteCell(field.row, column, pc.ReadCell(field.row, column), 7, 0);
        p.cursor = at;
        const TextScreen before = pc.text();
        const auto texts = p.params.fieldText;

        EXPECT_TRUE(run.Run([&](Program& q) { HandleMenuKey(q, GetParam().key); }));
        EXPECT_TRUE(pc.text() == before) << "field " << at.field;
        EXPECT_EQ(p.params.fieldText, texts) << "field " << at.field;
        EXPECT_EQ(p.cursor.field, at.field);
        EXPECT_EQ(p.cursor.pos, at.pos);
        EXPECT_EQ(pc.beepCount(), 0) << "field " << at.field;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuIdleKeys,
    ::testing::Values(IdleKey{Key::Scan(scan::kHome), "Home"},
                      IdleKey{Key::Scan(scan::kEnd), "End"},
                      IdleKey{Key::Scan(scan::kPgUp), "PgUp"},
                      IdleKey{Key::Scan(scan::kPgDn), "PgDn"},
                      IdleKey{Key::Scan(scan::kInsert), "Insert"},
                      IdleKey{Key::Scan(scan::kF2), "F2"}, IdleKey{Key::Scan(scan::kF3), "F3"},
                      IdleKey{Key::Scan(scan::kF6), "F6"}, IdleKey{Key::Scan(scan::kF8), "F8"},
                      IdleKey{Key::Scan(15), "Shift-Tab"}, IdleKey{Key::Scan(30), "Alt-A"},
                      IdleKey{Key::Char(0), "NUL"}, IdleKey{Key::Char(2), "Ctrl-B"},
                      IdleKey{Key::Char(7), "Ctrl-G"}, IdleKey{Key::Char(10), "Ctrl-J"},
                      IdleKey{Key::Char(26), "Ctrl-Z"}, IdleKey{Key::Char(30), "Ctrl-^"},
                      IdleKey{Key::Char(' '), "blank"}, IdleKey{Key::Char(128), "C cedilla"},
                      IdleKey{Key::Char(164), "n tilde"}, IdleKey{Key::Char(255), "255"}));

// ESC brings the last graph back: an interrupted plot goes on where it stopped, with the texts
// it was started with; a finished one reopens the study menu.
class MenuContinue : public MenuKeys {
  protected:
    // The x of the plot readout "f(  -5.025)= ..." on the last row of a shot.
    float ReadoutX(const std::string& shot) {
        std::istringstream rows(run_->Shot(shot));
        std::string row, last;
        while (std::getline(rows, row))
            if (!row.empty()) last = row;
        EXPECT_EQ(last.substr(0, 2), "f(") << last;
        return last.size() > 10 ? std::stof(last.substr(2, 8)) : 0.0f;
    }
};

TEST_F(MenuContinue, AnInterruptedPlotGoesOnWithTheTextItStartedWith) {
    // Without the memory to keep the graph it is drawn again from the tables, without the text
    // of the function being plotted: the menu writes that text itself.
    for (const bool lowMemory : {false, true}) {
        Keys(
            "X/2{ENTER}{POLLS 100}{ESC}{SHOT first}M{SHOT menu}+1{ESC}{POLLS 50}{ESC}"
            "{SHOT second}C{SHOT studies}M",
            PcSettings{Adapter::Vga, lowMemory});
        // Back on the menu after "M", the plot is still interrupted.
        EXPECT_NE(run_->Shot("menu").find("F(x) = X/2 "), std::string::npos);
        // ESC dropped the edit: the plot went on with X/2, shown on row 1, from where it stopped.
        EXPECT_EQ(run_->ShotRow("second", 1), "X/2") << lowMemory;
        EXPECT_GT(ReadoutX("second"), ReadoutX("first"));
        EXPECT_EQ(program().plot.graphState, 2.0f);
        EXPECT_EQ(program().params.fieldText[7], "X/2");
        EXPECT_EQ(CellsText(pc(), 14, 25, 6), "X/2   ");
        EXPECT_EQ(Cursor(), (std::pair{14, 25}));
    }
}

// Initialising forgets the graph: ESC afterwards stays on the menu, in text mode.
TEST_F(MenuContinue, AfterInitialisingNoGraphComesBack) {
    Keys("X/2{ENTER}M{F4}S{ESC}{SHOT menu}");
    EXPECT_TRUE(pc().inTextMode());
    EXPECT_EQ(program().plot.graphState, 0);
    EXPECT_EQ(program().params.fieldText[7], "");
    EXPECT_NE(run_->Shot("menu").find("PANTALLA MENU"), std::string::npos);
}

TEST_F(MenuContinue, AFinishedPlotReopensTheStudyMenuOverTheGraph) {
    Keys("X/2{ENTER}M{SHOT menu}{DOWN}1{ESC}");
    // The script ends on the study-menu line, over the restored graph.
    ASSERT_FALSE(pc().inTextMode());
    const auto& pixels = pc().frame().pixels();
    EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t c) { return c != 0; }),
              1000);
    EXPECT_EQ(CellsText(pc(), 30, 1, 39), "Menú anterior, Imprimir, otras Opciones");
    EXPECT_EQ(program().params.fieldText[8], "");  // the edit was dropped
    Keys("X/2{ENTER}M{ESC}M");
    EXPECT_EQ(Cursor(), (std::pair{14, 25}));
    EXPECT_EQ(program().plot.graphState, 2.0f);
}

}  // namespace
}  // namespace curvarium
