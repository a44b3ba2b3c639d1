#include "ui/line_editor.h"

#include <algorithm>

#include "core/program.h"
#include "platform/pc/cp437.h"
#include "ui/graphics_mode.h"
#include "ui/help_pages.h"
#include "ui/key_prompts.h"

namespace curvarium {

namespace {

int Whole(float value) {
    return static_cast<int>(value);
}

// The cursor's place in the buffer, 0-based, never past the buffer's end.
std::size_t CursorIndex(const LineEditor& ed) {
    const int i = Whole(ed.column) - Whole(ed.firstColumn);
    return static_cast<std::size_t>(std::clamp<int>(i, 0, static_cast<int>(ed.buffer.size())));
}

void UpperCase(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

// The buffer and one blank after it (which wipes a character just deleted), in the current
// colours.
void WriteBuffer(Program& program) {
    const LineEditor& ed = program.editor;
    program.pc.Locate(Whole(ed.row), Whole(ed.firstColumn));
    program.pc.Print(ed.buffer + " ");
}

// Help pages are drawn on the text screen. On a graph screen the whole picture (the prompt and
// the line included) is kept in a local buffer, the help runs in text mode, and the graph mode
// and the picture come back; the picture keeps the text cells under it, so putting it back
// makes them describe the screen again too. If the picture cannot be kept, the caller's
// restorePicture brings its picture back and the line is reprinted.
void ShowHelpFromEditor(Program& program) {
    Pc& pc = program.pc;
    if (pc.inTextMode()) {
        ShowHelp(program, 5);
        return;
    }
    const FrameBuffer& frame = pc.frame();
    const int words = ImageBuffer::WordsNeeded(frame.width(), frame.height(), frame.bitsPerPixel());
    std::optional<ImageBuffer> picture = pc.AllocateImageBuffer(words, MemoryUse::Other);
    const bool kept = picture && pc.SaveRect(0, 0, frame.width() - 1, frame.height() - 1, *picture);
    const int foreground = pc.foreground(), background = pc.background();
    const int row = pc.cursorRow(), column = pc.cursorColumn();

    pc.SetTextMode();
    ShowHelp(program, 5);
    SetGraphicsMode(program);

    if (kept) {
        pc.PutRect(0, 0, *picture, PutMode::Replace);
    } else if (program.editor.restorePicture) {
        program.editor.restorePicture(program);
    }
    pc.SetColour(foreground, background);
    if (!kept) WriteBuffer(program);
    pc.Locate(row, column);
}

}  // namespace

EditEnd EditLine(Program& program) {
    Pc& pc = program.pc;
    LineEditor& ed = program.editor;
    // The text cursor's first look is drawn by the caller.
    if (ed.cursorStyle == 0) ToggleCursor(program);
    // The line is a field of the screen that asks for it, named by its question.
    const KeyPrompt asking = pc.keyPrompt();
    for (;;) {
        KeyPrompt prompt = asking;
        prompt.typing = true;
        prompt.keys = {ReturnKey("Confirma"), EscKey("Abandona")};
        for (PromptKey& arrow : LeftRightKeys()) prompt.keys.push_back(std::move(arrow));
        prompt.keys.push_back(ScanKey(scan::kF1, "F1", "Ayuda"));
        prompt.fields = {
            {asking.question.empty() ? asking.screen : asking.question, Utf8FromCp437(ed.buffer)}};
        prompt.currentField = 0;
        prompt.result.clear();
        pc.SetKeyPrompt(std::move(prompt));
        const Key key = pc.ReadKey();
        const std::uint8_t c = key.Upper();
        ToggleCursor(program);
        const int width = Whole(ed.lastColumn) - Whole(ed.firstColumn) + 1;
        const std::size_t i = CursorIndex(ed);
        if (!key.extended && c == ch::kEsc) return EditEnd::kEscape;
        if (!key.extended && c == ch::kReturn) {
            UpperCase(ed.buffer);
            return EditEnd::kReturn;
        }
        if (!key.extended && c >= 32 && c <= 254) {
            ed.buffer.insert(i, 1, static_cast<char>(c));
            if (static_cast<int>(ed.buffer.size()) > std::max(width, 0))
                ed.buffer.resize(static_cast<std::size_t>(std::max(width, 0)));
            WriteBuffer(program);
            if (ed.column < ed.lastColumn) ed.column += 1;
        } else if (key.IsScan(scan::kRight)) {
            if (ed.column < ed.lastColumn && i < ed.buffer.size()) ed.column += 1;
        } else if (key.IsScan(scan::kLeft)) {
            if (ed.column > ed.firstColumn) ed.column -= 1;
        } else if (key.IsScan(scan::kDelete)) {
            if (i < ed.buffer.size()) ed.buffer.erase(i, 1);
            WriteBuffer(program);
        } else if (key.IsChar(ch::kBackspace)) {
            if (ed.column > ed.firstColumn) {
                if (i >= 1 && i - 1 < ed.buffer.size()) ed.buffer.erase(i - 1, 1);
                WriteBuffer(program);
                ed.column -= 1;
            }
        } else if (key.IsScan(scan::kF1)) {
            ShowHelpFromEditor(program);
        }
        ToggleCursor(program);
    }
}

void ToggleCursor(Program& program) {
    Pc& pc = program.pc;
    LineEditor& ed = program.editor;
    const int row = Whole(ed.row), column = Whole(ed.column);
    if (ed.cursorStyle != 0) {
        // Text cursor: the cell's character in the pair, which then swaps, so two toggles give
        // the two looks in turn. The pair also becomes the current colour, so that the line,
        // which is rewritten right after the cursor is hidden, is always drawn in the pair's
        // normal look, whatever colour a help page or the caller left in force.
        pc.SetColour(Whole(ed.pairForeground), Whole(ed.pairBackground));
        pc.WriteCell(row, column, pc.ReadCell(row, column), Whole(ed.pairForeground),
                     Whole(ed.pairBackground));
        std::swap(ed.pairForeground, ed.pairBackground);
        return;
    }
    if (pc.inTextMode()) return;
    // Graphics cursor: the character cell and one pixel on its left and top, put back with every
    // colour complemented; a second toggle restores it. A cell whose image could not be had is
    // not inverted, and then its hiding leaves it alone too.
    ed.graphicsCursorOn = !ed.graphicsCursorOn;
    const int w = program.profile.charWidth, h = program.profile.charHeight;
    const double x1 = (column - 1) * w - 1, y1 = (row - 1) * h - 1;
    const double x2 = column * w - 1, y2 = row * h - 1;
    std::optional<ImageBuffer>& cell = ed.graphicsCursorImage;
    if (ed.graphicsCursorOn) {
        cell = pc.AllocateImageBuffer(
            ImageBuffer::WordsNeeded(w + 1, h + 1, pc.frame().bitsPerPixel()), MemoryUse::Other);
        if (cell && !pc.SaveRect(x1, y1, x2, y2, *cell)) cell.reset();
        if (cell) pc.PutRect(x1, y1, *cell, PutMode::Complement);
    } else if (cell) {
        if (pc.SaveRect(x1, y1, x2, y2, *cell)) pc.PutRect(x1, y1, *cell, PutMode::Complement);
        cell.reset();
    }
}

}  // namespace curvarium
