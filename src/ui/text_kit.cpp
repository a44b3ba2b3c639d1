/*
 * Draws the text screen's boxes, asks its yes-or-no questions and clears its prompt rows, all
 * through the Pc object held by Program. UTF-8 source text goes through Cp437 on its way to the
 * screen. The drawing functions share the current colour and cursor, so each one that needs
 * certain colours sets them first and may leave them changed. AskInBox joins the pieces: it saves
 * the screen, draws the box and the choice, waits for an answer, and on no puts the screen back.
 */
#include "ui/text_kit.h"

#include <string>

#include "core/program.h"
#include "platform/pc/cp437.h"
#include "ui/key_prompts.h"

namespace curvarium {

void PrintAt(Program& program, int row, int column, std::string_view utf8) {
    program.pc.Locate(row, column);
    program.pc.Print(Cp437(utf8));
}

void PrintText(Program& program, std::string_view utf8, bool newLine) {
    program.pc.Print(Cp437(utf8), newLine);
}

std::string Repeat(std::string_view utf8, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += utf8;
    return out;
}

std::string Blanks(int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string();
}

// The shadow lies outside width and height, two columns to the right and one row below, so the
// caller must leave room for it. The box of AskInBox (column 25, row 9, 32 by 9) fills columns 25
// to 56 and rows 9 to 17; its shadow takes columns 57 and 58 from row 10, and row 18 from column
// 27 to 58.
void DrawBox(Program& program, int column, int row, int width, int height) {
    Pc& pc = program.pc;
    pc.SetColour(0, 3);
    PrintAt(program, row, column, "┌" + Repeat("─", width - 2) + "┐");
    for (int r = row + 1; r <= row + height - 2; ++r)
        PrintAt(program, r, column,
                "│" + std::string(static_cast<std::size_t>(std::max(0, width - 2)), ' ') + "│");
    PrintAt(program, row + height - 1, column, "└" + Repeat("─", width - 2) + "┘");
    // The shadow: the cells right of the box and under it keep their characters, in dark grey on
    // black.
    auto shade = [&](int r, int c) { pc.WriteCell(r, c, pc.ReadCell(r, c), 8, 0); };
    for (int r = row + 1; r <= row + height - 1; ++r) {
        shade(r, column + width);
        shade(r, column + width + 1);
    }
    for (int c = column + 2; c <= column + width + 1; ++c) shade(row + height, c);
}

void DrawScreenFrame(Program& program) {
    PrintAt(program, 1, 1, "┌" + Repeat("─", 78) + "┐");
    for (int row = 2; row <= 24; ++row) PrintAt(program, row, 1, "│" + std::string(78, ' ') + "│");
    PrintAt(program, 25, 1, "└" + Repeat("─", 78) + "┘");
}

void DrawStopBox(Program& program, int column, int row, int width, int height, int stopRow) {
    DrawBox(program, column, row, width, height);
    // DrawBox leaves black on cyan, so the colour is changed only after it. The text's column is
    // fixed, so the box has to span columns 37 to 44.
    program.pc.SetColour(20, 3);
    PrintAt(program, stopRow, 37, "STOP !!!");
    program.pc.SetColour(0, 3);
}

void DrawYesNoChoice(Program& program) {
    Pc& pc = program.pc;
    pc.SetColour(0, 3);
    PrintAt(program, 14, 32, "╔════╗     ┌────┐");
    PrintAt(program, 15, 32, "║ Sí ║     │ no │");
    PrintAt(program, 16, 32, "╚════╝     └────┘");
    // Only the initials are written again, in red, over the words already drawn.
    pc.SetColour(4, 3);
    PrintAt(program, 15, 34, "S");
    PrintAt(program, 15, 45, "n");
    pc.Beep();
}

bool ReadYesNo(Program& program) {
    for (;;) {
        PromptKeys(program, {CharKey('S', "Sí"), CharKey('N', "No")});
        Key key = program.pc.ReadKey();
        std::uint8_t c = key.Upper();
        // An extended key is passed over before its code is compared, so it cannot count as an
        // answer.
        if (key.extended) continue;
        if (c == ch::kEsc || c == 'N') return false;
        if (c == ch::kReturn || c == 'S') return true;
    }
}

bool AskInBox(Program& program, std::string_view firstLine, int firstColumn,
              std::string_view secondLine, int secondColumn) {
    // The copy must be taken before the box is drawn, and it replaces whatever slot 1 held.
    SaveScreen(program, 1);
    DrawBox(program, 25, 9, 32, 9);
    program.pc.SetColour(0, 3);
    PrintAt(program, 11, firstColumn, firstLine);
    PrintAt(program, 12, secondColumn, secondLine);
    DrawYesNoChoice(program);
    PromptBox(program, std::string(firstLine) + " " + std::string(secondLine), {});
    if (ReadYesNo(program)) return true;
    RestoreScreen(program, 1);
    FlushKeys(program);
    return false;
}

void WaitKey(Program& program) {
    // Any key goes on; a box that named its key keeps it.
    if (!program.pc.keyPromptFresh() || program.pc.keyPrompt().keys.empty())
        PromptKeys(program, {ReturnKey("Continuar")});
    program.pc.WaitKeyPress();
    program.pc.DiscardKeys();
}

void FlushKeys(Program& program) {
    program.pc.KeyWaiting();  // let the host deliver what was typed before discarding it
    program.pc.DiscardKeys();
}

void ClearStatusLine(Program& program) {
    // The last row depends on the screen mode; only its first 40 columns are blanked.
    program.pc.Locate(program.profile.textRows, 1);
    program.pc.Print(std::string(40, ' '));
}

void ClearPromptLines(Program& program) {
    program.pc.Locate(1, 1);
    program.pc.Print(std::string(40, ' '));
    ClearStatusLine(program);
}

void SaveScreen(Program& program, int copy) {
    program.pc.SaveTextScreen(copy);
}
void RestoreScreen(Program& program, int copy) {
    program.pc.RestoreTextScreen(copy);
}

}  // namespace curvarium
