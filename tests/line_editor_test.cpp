#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/program.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "ui/graphics_mode.h"
#include "ui/line_editor.h"

namespace curvarium {
namespace {

// The editor on a stretch of the text screen, columns 10 to 14 of row 5 (five characters).
class LineEditing : public ::testing::Test {
  protected:
    void Edit(const std::string& keys, const std::string& preset = "", int column = 10) {
        end.reset();
        host = std::make_unique<HeadlessHost>(ParseScript(keys).items);
        pc.AttachHost(host.get());
        program.editor.row = 5;
        program.editor.firstColumn = 10;
        program.editor.lastColumn = 14;
        program.editor.column = static_cast<float>(column);
        program.editor.buffer = preset;
        program.editor.cursorStyle = 1;
        program.editor.pairForeground = 0;
        program.editor.pairBackground = 3;
        pc.SetColour(0, 3);
        try {
            end = EditLine(program);
        } catch (const RunEnded&) {
            ended = true;  // the keys ran out while the editor waited for one
        }
    }
    std::string Row(int row) const {
        std::string out;
        for (int c = 1; c <= 80; ++c) out.push_back(static_cast<char>(pc.ReadCell(row, c)));
        return out.substr(9, 6);
    }

    Pc pc;
    Program program{pc};
    std::unique_ptr<HeadlessHost> host;
    bool ended = false;
    std::optional<EditEnd> end;
};

TEST_F(LineEditing, TypingIntoAFullLineDropsTheLastCharacter) {
    Edit("x{ENTER}", "ABCDE");
    EXPECT_EQ(program.editor.buffer, "XABCD");
    EXPECT_EQ(program.editor.column, 11);
    EXPECT_EQ(Row(5), "XABCD ");
}

TEST_F(LineEditing, AtTheLastColumnTheTypedCharacterReplacesTheLastOne) {
    Edit("z{ENTER}", "ABCDE", 14);
    EXPECT_EQ(program.editor.buffer, "ABCDZ");
    EXPECT_EQ(program.editor.column, 14);
}

TEST_F(LineEditing, RightStopsOneAfterTheLastCharacter) {
    Edit("{RIGHT}{RIGHT}{RIGHT}{RIGHT}{ENTER}", "AB");
    EXPECT_EQ(program.editor.column, 12);
}

TEST_F(LineEditing, LeftAndBackspaceStopAtTheFirstColumn) {
    Edit("{RIGHT}{LEFT}{LEFT}{LEFT}{BS}{BS}{ENTER}", "AB");
    EXPECT_EQ(program.editor.column, 10);
    EXPECT_EQ(program.editor.buffer, "AB");
}

TEST_F(LineEditing, BackspaceAndDeleteRemoveAroundTheCursor) {
    Edit("{RIGHT}{RIGHT}{BS}{DEL}{ENTER}", "ABCD");
    EXPECT_EQ(program.editor.buffer, "AD");
    EXPECT_EQ(program.editor.column, 11);
    EXPECT_EQ(Row(5).substr(0, 3), "AD ");
}

// The keys at the edges of the line and of what it takes: the buffer, the cursor's column and
// the five cells and the one after them once RETURN ends the line.
TEST_F(LineEditing, KeysAtTheEdges) {
    struct EdgeCase {
        const char* keys;
        const char* preset;
        int column;
        std::string buffer;
        int columnAfter;
        std::string row;
    };
    const EdgeCase cases[] = {
        // Backspace after the first character, and after the second of a preset line.
        {"A{BS}{ENTER}", "", 10, "", 10, "      "},
        {"{BS}{ENTER}", "AB", 12, "A", 11, "A     "},
        // Right at the last column of a full line stays there.
        {"{RIGHT}{ENTER}", "ABCDE", 14, "ABCDE", 14, ""},
        // The typed characters end at code 254 (■); 255 (a blank that is no blank) is not taken.
        {"\u25A0\u00A0{ENTER}", "", 10, "\xFE", 11, "\xFE     "},
    };
    for (const EdgeCase& c : cases) {
        pc.ClearScreen();
        Edit(c.keys, c.preset, c.column);
        EXPECT_EQ(program.editor.buffer, c.buffer) << c.keys;
        EXPECT_EQ(program.editor.column, c.columnAfter) << c.keys;
        if (!c.row.empty()) {
            EXPECT_EQ(Row(5), c.row) << c.keys;
        }
    }
}

TEST_F(LineEditing, BlanksAndCapitalsAreTyped) {
    Edit("a b{ENTER}");
    EXPECT_EQ(program.editor.buffer, "A B");
    EXPECT_EQ(end, EditEnd::kReturn);
}

TEST_F(LineEditing, ReturnUpperCasesAPresetBuffer) {
    Edit("{ENTER}", "sen(x)");
    EXPECT_EQ(program.editor.buffer, "SEN(X)");
    EXPECT_EQ(end, EditEnd::kReturn);
}

// Every letter from a to z, typed (shown in capitals at once) and preset (upper-cased by
// RETURN), five at a time; the characters around the letters stay as they are.
TEST_F(LineEditing, EveryLetterBecomesItsCapital) {
    const std::string lower = "`abcdefghijklmnopqrstuvwxyz{";
    const std::string upper = "`ABCDEFGHIJKLMNOPQRSTUVWXYZ{";
    for (std::size_t i = 0; i < lower.size(); i += 5) {
        const std::string part = lower.substr(i, 5);
        const std::string capitals = upper.substr(i, 5);
        std::string keys;
        for (const char c : part) keys += c == '{' ? std::string("{{") : std::string(1, c);
        Edit(keys + "{ENTER}");
        EXPECT_EQ(program.editor.buffer, capitals) << "typed " << part;
        EXPECT_EQ(Row(5).substr(0, part.size()), capitals) << "shown as typed " << part;
        Edit("{ENTER}", part);
        EXPECT_EQ(program.editor.buffer, capitals) << "preset " << part;
    }
}

TEST_F(LineEditing, ReturnOnAnEmptyLineGivesAnEmptyBuffer) {
    Edit("{ENTER}");
    EXPECT_EQ(program.editor.buffer, "");
}

TEST_F(LineEditing, EscapeLeavesTheBufferAsTyped) {
    Edit("c{ESC}", "ab");
    EXPECT_EQ(program.editor.buffer, "Cab");
    EXPECT_EQ(end, EditEnd::kEscape);
}

TEST_F(LineEditing, ControlKeysAndOtherExtendedKeysDoNothing) {
    Edit("A{TAB}{UP}{F3}{HOME}B{ENTER}");
    EXPECT_EQ(program.editor.buffer, "AB");
}

// The text cursor: while a key is awaited the cell is drawn in the swapped pair (cyan on black);
// after the line is left it has its normal colours again.
TEST_F(LineEditing, TextCursorLooks) {
    Edit("AB");
    ASSERT_TRUE(ended);
    EXPECT_EQ(pc.text().Cell(5, 12).fg, 3);
    EXPECT_EQ(pc.text().Cell(5, 12).bg, 0);
    EXPECT_EQ(pc.text().Cell(5, 11).bg, 3);
    EXPECT_EQ(pc.text().Cell(5, 10).bg, 3);

    Edit("AB{LEFT}{ENTER}");
    for (int c = 10; c <= 12; ++c) {
        EXPECT_EQ(pc.text().Cell(5, c).fg, 0) << c;
        EXPECT_EQ(pc.text().Cell(5, c).bg, 3) << c;
    }
}

// F1 opens help page 5 (the calculator's page); leaving it brings the line back as it was.
TEST_F(LineEditing, F1ShowsHelpPageFive) {
    Edit("AB{F1}");
    ASSERT_TRUE(ended);
    EXPECT_EQ(pc.ReadCell(1, 44), '5');

    ended = false;
    pc.SetColour(0, 3);
    pc.ClearScreen();
    Edit("AB{F1}{ESC}C{ENTER}");
    EXPECT_FALSE(ended);
    EXPECT_EQ(program.editor.buffer, "ABC");
    EXPECT_EQ(Row(5).substr(0, 4), "ABC ");
    EXPECT_NE(pc.ReadCell(1, 44), '5');
}

// Each edit tells its own ending, so a RETURN after an earlier ESC reads as RETURN.
TEST_F(LineEditing, AReturnAfterAnEscapeEndsWithReturn) {
    Edit("{ESC}");
    Edit("{ENTER}");
    EXPECT_EQ(end, EditEnd::kReturn);
}

class GraphicsCursor : public ::testing::Test {
  protected:
    void SetUp() override {
        program.profile.graphicsMode = 12;
        program.profile.charWidth = 8;
        program.profile.charHeight = 16;
        ASSERT_TRUE(pc.SetGraphicsMode(12));
        pc.DrawLine(0, 0, 100, 100, 4);
        pc.Locate(30, 1);
        pc.Print("x =");
        program.editor.row = 30;
        program.editor.firstColumn = 5;
        program.editor.lastColumn = 20;
        program.editor.column = 5;
        program.editor.cursorStyle = 0;
    }
    Pc pc;
    Program program{pc};
};

TEST_F(GraphicsCursor, ComplementsTheCellAndItsLeftAndTopEdge) {
    const std::vector<std::uint8_t> before = pc.frame().pixels();
    ToggleCursor(program);
    // The cell of column 5, row 30 spans x 32..39, y 464..479, plus x 31 and y 463.
    for (int y = 463; y <= 479; ++y)
        for (int x = 31; x <= 39; ++x)
            EXPECT_EQ(pc.frame().Pixel(x, y), 15 - before[static_cast<std::size_t>(y * 640 + x)]);
    EXPECT_EQ(pc.frame().Pixel(30, 470), before[470 * 640 + 30]);
    EXPECT_EQ(pc.frame().Pixel(40, 470), before[470 * 640 + 40]);
    ToggleCursor(program);
    EXPECT_EQ(pc.frame().pixels(), before);
}

TEST_F(GraphicsCursor, ColumnOneStaysOnTheScreen) {
    program.editor.column = 1;
    program.editor.row = 1;
    const std::vector<std::uint8_t> before = pc.frame().pixels();
    ToggleCursor(program);
    EXPECT_EQ(pc.frame().Pixel(0, 0), 15 - before[0]);
    ToggleCursor(program);
    EXPECT_EQ(pc.frame().pixels(), before);
}

TEST_F(GraphicsCursor, EditingLeavesTheCellAsItWas) {
    HeadlessHost host(ParseScript("12{BS}{ENTER}").items);
    pc.AttachHost(&host);
    EditLine(program);
    EXPECT_EQ(program.editor.buffer, "1");
    EXPECT_EQ(program.editor.column, 6);
    // The cursor is hidden at the end: the cell after the "1" is a plain blank again.
    EXPECT_EQ(pc.frame().Pixel(45, 470), 0);
}

// F1 on a graph screen opens help page 5 too, on the text screen.
TEST_F(GraphicsCursor, HelpFromTheGraphScreenIsPageFive) {
    HeadlessHost host(ParseScript("1{F1}").items);
    pc.AttachHost(&host);
    EXPECT_THROW(EditLine(program), RunEnded);  // the keys run out while the help waits
    EXPECT_TRUE(pc.inTextMode());
    EXPECT_EQ(pc.ReadCell(1, 44), '5');
}

// F1 on a graph screen: the help runs on the text screen, then the graph, the prompt and the line
// come back exactly.
TEST_F(GraphicsCursor, HelpFromTheGraphScreenRestoresIt) {
    HeadlessHost host(ParseScript("1{F1}{ESC}{ENTER}").items);
    pc.AttachHost(&host);
    program.editor.buffer.clear();
    std::vector<std::uint8_t> afterTyping;
    // Reference: the screen after typing "1" and leaving the line, without the help.
    {
        Pc other;
        Program reference(other);
        reference.profile = program.profile;
        reference.editor = program.editor;
        other.SetGraphicsMode(12);
        other.DrawLine(0, 0, 100, 100, 4);
        other.Locate(30, 1);
        other.Print("x =");
        HeadlessHost otherHost(ParseScript("1{ENTER}").items);
        other.AttachHost(&otherHost);
        EditLine(reference);
        afterTyping = other.frame().pixels();
        EditLine(program);
        EXPECT_EQ(pc.modeId(), 12);
        EXPECT_EQ(pc.frame().pixels(), afterTyping);
        EXPECT_EQ(pc.text(), other.text());
    }
}

// When the picture cannot be kept for the help (its buffer is refused: the third asked for, after
// the cursor's two), the caller's restorePicture draws it again and the line is written over it:
// the screen ends as if the help had not been opened.
void DrawLinePicture(Pc& pc) {
    pc.DrawLine(0, 0, 100, 100, 4);
    pc.SetColour(15, 0);
    pc.Locate(30, 1);
    pc.Print("x =");
}
int pictureRedraws = 0;

TEST(GraphicsLineHelp, WithoutRoomForThePictureTheCallerRedrawsIt) {
    struct Run {
        std::vector<std::uint8_t> pixels;
        TextScreen text;
        int redraws = 0;
    };
    const auto run = [](const char* keys, std::uint64_t failing) {
        Pc pc(PcSettings{Adapter::Vga, false, failing});
        HeadlessHost host(ParseScript(keys).items);
        pc.AttachHost(&host);
        Program program(pc);
        program.profile.graphicsMode = 12;
        program.profile.charWidth = 8;
        program.profile.charHeight = 16;
        SetGraphicsMode(program);
        DrawLinePicture(pc);
        pictureRedraws = 0;
        program.editor.row = 30;
        program.editor.firstColumn = 5;
        program.editor.lastColumn = 20;
        program.editor.column = 5;
        program.editor.cursorStyle = 0;
        program.editor.restorePicture = [](Program& p) {
            ++pictureRedraws;
            DrawLinePicture(p.pc);
        };
        EditLine(program);
        return Run{pc.frame().pixels(), pc.text(), pictureRedraws};
    };
    const Run plain = run("1{ENTER}", 0);
    const Run helped = run("1{F1}{ESC}{ENTER}", 1u << 2);
    EXPECT_EQ(helped.redraws, 1);
    EXPECT_EQ(helped.pixels, plain.pixels);
    EXPECT_EQ(helped.text, plain.text);
}

}  // namespace
}  // namespace curvarium

namespace curvarium {
namespace {

struct CursorMode {
    int mode;
    int charHeight;
    int highest;  // the complement is highest - c
};

class GraphicsCursorModes : public ::testing::TestWithParam<CursorMode> {};

// In every graphics mode the cell of (row 3, column 4) and one pixel on its left and top are
// complemented within the mode's colours, and a second toggle gives the picture back.
TEST_P(GraphicsCursorModes, ComplementsWithinTheModesColours) {
    Pc pc;
    Program program(pc);
    ASSERT_TRUE(pc.SetGraphicsMode(GetParam().mode));
    program.profile.charWidth = 8;
    program.profile.charHeight = static_cast<std::int16_t>(GetParam().charHeight);
    pc.DrawLine(0, 0, 60, 60, 1);
    program.editor.row = 3;
    program.editor.column = 4;
    program.editor.cursorStyle = 0;
    const std::vector<std::uint8_t> before = pc.frame().pixels();
    const int width = pc.frame().width(), h = GetParam().charHeight;
    ToggleCursor(program);
    for (int y = 0; y < 4 * h; ++y)
        for (int x = 0; x < 48; ++x) {
            const std::uint8_t old = before[static_cast<std::size_t>(y * width + x)];
            const bool inside =
                x >= 3 * 8 - 1 && x <= 4 * 8 - 1 && y >= 2 * h - 1 && y <= 3 * h - 1;
            EXPECT_EQ(pc.frame().Pixel(x, y), inside ? GetParam().highest - old : old)
                << x << "," << y;
        }
    ToggleCursor(program);
    EXPECT_EQ(pc.frame().pixels(), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, GraphicsCursorModes,
                         ::testing::Values(CursorMode{12, 16, 15}, CursorMode{9, 14, 15},
                                           CursorMode{1, 8, 3}, CursorMode{2, 8, 1}));

}  // namespace
}  // namespace curvarium

namespace curvarium {
namespace {

class HelpFromEveryGraphMode : public ::testing::TestWithParam<CursorMode> {
  protected:
    // A graph-screen prompt in the mode, after the given keys, stopped while the editor waits.
    struct Screen {
        std::vector<std::uint8_t> pixels;
        TextScreen text;
        int mode;
    };
    Screen After(const std::string& keys) {
        Pc pc;
        HeadlessHost host(ParseScript(keys).items);
        pc.AttachHost(&host);
        Program program(pc);
        program.profile.graphicsMode = static_cast<std::int16_t>(GetParam().mode);
        program.profile.charWidth = 8;
        program.profile.charHeight = static_cast<std::int16_t>(GetParam().charHeight);
        SetGraphicsMode(program);
        pc.DrawLine(0, 0, 200, 150, 1);
        // The last column of pixels too: the help keeps the picture to its very edge.
        const int right = pc.frame().width() - 1;
        pc.DrawLine(right, 0, right, pc.frame().height() - 1, 2);
        pc.SetColour(14, 1);  // the line's own colours, which the help screen does not keep
        pc.Locate(2, 1);
        pc.Print("x =");
        program.editor.row = 2;
        program.editor.firstColumn = 5;
        program.editor.lastColumn = 15;
        program.editor.column = 5;
        program.editor.cursorStyle = 0;
        EXPECT_THROW(EditLine(program), RunEnded);
        return {pc.frame().pixels(), pc.text(), pc.modeId()};
    }
};

// The help in the middle of a graph-screen line leaves the picture, the text cells, their colours
// and the mode as if it had never been opened.
TEST_P(HelpFromEveryGraphMode, LeavesTheScreenAsItWas) {
    const Screen plain = After("12");
    const Screen withHelp = After("1{F1}{ESC}2");
    EXPECT_EQ(withHelp.mode, plain.mode);
    EXPECT_EQ(withHelp.pixels, plain.pixels);
    EXPECT_EQ(withHelp.text, plain.text);
}

INSTANTIATE_TEST_SUITE_P(Modes, HelpFromEveryGraphMode,
                         ::testing::Values(CursorMode{12, 16, 15}, CursorMode{9, 14, 15},
                                           CursorMode{1, 8, 3}, CursorMode{2, 8, 1}));

}  // namespace
}  // namespace curvarium
