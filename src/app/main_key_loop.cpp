/*
 * Runs the menu as an endless cycle: publish the key prompt, read a key, then edit the field under
 * the cursor or run the key's command. program.cursor says where typing goes, params.fieldText
 * holds the texts being edited, and params.drawnText holds those that ESC brings back. The cursor
 * is drawn into the screen's own cells, so each turn unmarks it first and marks it again last.
 * InitialiseData has to run before the first key is handled.
 */
#include "app/main_key_loop.h"

#include <string>

#include "app/field_values.h"
#include "app/startup.h"
#include "app/title_screens.h"
#include "core/program.h"
#include "expr/calculator.h"
#include "expr/compiler.h"
#include "expr/syntax_error.h"
#include "graph/graph_save.h"
#include "graph/plot_engine.h"
#include "graph/study_menu.h"
#include "platform/pc/cp437.h"
#include "ui/graphics_mode.h"
#include "ui/help_pages.h"
#include "ui/key_prompts.h"
#include "ui/menu_screen.h"
#include "ui/parameter_input.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr int kBlack = 0, kLightGrey = 7;

const MenuField& CursorField(const Program& program) {
    return MenuFields()[static_cast<std::size_t>(program.cursor.field)];
}

// Gives the live text, not a copy: what the editing functions change here is what is later
// compiled, parsed and handed on.
std::string& CursorText(Program& program) {
    return program.params.fieldText[static_cast<std::size_t>(program.cursor.field)];
}

bool InParameterField(const Program& program) {
    return program.cursor.field < kFirstFunctionField;
}

// The cursor is the cell's own character written again: light grey on black when marked, the
// menu's black on light grey when not. The colours stay in force for the writes that follow.
void RewriteCursorCell(Program& program, int foreground, int background) {
    Pc& pc = program.pc;
    const MenuField& field = CursorField(program);
    // Positions count from 1, so a field that starts in column 20 has its position 3 in column 22.
    const int column = field.firstColumn + program.cursor.pos - 1;
    pc.SetColour(foreground, background);
    pc.Locate(field.row, column);
    // The character comes from the screen and not from the text, so the cursor can also stand on
    // the blank after the text's end.
    pc.Print(std::string(1, static_cast<char>(pc.ReadCell(field.row, column))));
}

// Writes the field's text and blanks the rest of the field and the one cell after it: a computed
// unit may have filled that cell ("1543.625" is one wider than its field), and after an edit the
// screen must show exactly the field's text.
void WriteFieldText(Program& program) {
    const MenuField& field = CursorField(program);
    const std::string& text = CursorText(program);
    const std::size_t cells = static_cast<std::size_t>(field.width()) + 1;
    program.pc.Locate(field.row, field.firstColumn);
    // In a field 7 wide, "-10" gets 5 blanks to fill 8 cells. The size test also keeps the
    // unsigned subtraction from wrapping.
    program.pc.Print(text.size() < cells ? text + std::string(cells - text.size(), ' ') : text);
}

// Draws the menu anew with the cursor on F(x); nothing typed before reaches it.
void EnterMenu(Program& program) {
    DrawMenuScreen(program);
    program.cursor = MenuCursor{};
    FlushKeys(program);
}

// Compiles a copy of the current field's text; false (after the report) on a syntax error. An
// empty text is not compiled.
bool CurrentTextCompiles(Program& program) {
    const std::string& text = CursorText(program);
    if (text.empty()) return true;
    CompileExpression(program, text);
    // The result comes back in the shared status cell, which HandleMenuKey sets to kOk at the
    // start of the turn.
    if (program.evalStatus == status::kOk) return true;
    ShowSyntaxError(program);
    return false;
}

void TypeCharacter(Program& program, std::uint8_t c) {
    // Only the characters are checked here; the number as a whole is left to ValidateParameters
    // when the field is confirmed.
    if (InParameterField(program) && !((c >= '0' && c <= '9') || c == '-' || c == '.')) {
        program.pc.Beep();
        return;
    }
    const int width = CursorField(program).width();
    const std::size_t before = static_cast<std::size_t>(program.cursor.pos - 1);
    std::string& text = CursorText(program);
    // min keeps substr from throwing should the cursor stand beyond the text's end.
    std::string head = text.substr(0, std::min(before, text.size()));
    // A full field drops its last character: only characters pos..width-1 follow the new one.
    std::string tail = before < text.size() ? text.substr(before) : std::string();
    std::string updated = head + static_cast<char>(c) + tail;
    // With width 7, typing 9 at position 3 of "1234567" gives "12934567", which is cut to
    // "1293456".
    if (updated.size() > static_cast<std::size_t>(width))
        updated.resize(static_cast<std::size_t>(width));
    text = updated;
    WriteFieldText(program);
    // On the last cell the cursor stays put, so in a full field the next character replaces the
    // last one.
    if (program.cursor.pos < width) ++program.cursor.pos;
}

void MoveToField(Program& program, int step) {
    // The cursor cannot leave a text that does not compile; axis fields go through the same check.
    if (!CurrentTextCompiles(program)) return;
    int field = program.cursor.field + step;
    // The fields form a ring: Down from the last goes to 1, and Up from 1 gives 0 and goes to the
    // last.
    if (field > kFieldCount) field = 1;
    if (field < 1) field = kFieldCount;
    program.cursor = MenuCursor{field, 1};
}

void MoveRight(Program& program) {
    const std::size_t at = static_cast<std::size_t>(program.cursor.pos - 1);
    // The cursor may go one cell past the text, so that typing appends, but not past the field: in
    // "ABC" it stops at position 4.
    if (at < CursorText(program).size() && program.cursor.pos < CursorField(program).width())
        ++program.cursor.pos;
}

void DeleteAt(Program& program, int pos) {
    std::string& text = CursorText(program);
    const std::size_t at = static_cast<std::size_t>(pos - 1);
    if (at < text.size()) text.erase(at, 1);
    WriteFieldText(program);
}

// ESC: the edits since the last graph are dropped, and an interrupted or finished graph comes
// back.
void Continue(Program& program) {
    program.params.fieldText = program.params.drawnText;
    // The numbers have to follow the restored texts before a graph uses them.
    ParseParameters(program);
    HandFieldsOn(program);
    PlotState& plot = program.plot;
    // 1 is an interrupted graph, which is plotted on; 2 is a finished one, which goes to its study
    // menu. With 0 there is no graph and only the menu is drawn anew.
    if (plot.graphState == 1) {
        SetGraphicsMode(program);
        RestoreGraph(program);
        plot.currentText = program.params.fieldText[static_cast<std::size_t>(plot.currentSlot)];
        plot.currentTextLength = static_cast<float>(plot.currentText.size());
        program.pc.Locate(1, 1);
        program.pc.Print(plot.currentText);
        // Field checks on the menu compile other texts through the same program, so the
        // interrupted function is compiled again before its plot goes on.
        CompileExpression(program, plot.currentText);
        program.evalStatus = status::kEvaluating;
        ContinuePlot(program);
    } else if (plot.graphState == 2) {
        SetGraphicsMode(program);
        RestoreGraph(program);
        plot.graphOnScreen = 1;
        StudyMenu(program);
    }
    EnterMenu(program);
}

void AskInitialise(Program& program) {
    if (AskInBox(program, "¿Está seguro de querer volver", 27, "a inicializar el programa?", 29))
        InitialiseData(program);
}

void Draw(Program& program) {
    // Checking the current text is enough here, since MoveToField lets no failing text be left
    // behind.
    if (!CurrentTextCompiles(program)) return;
    StartPlot(program);
    EnterMenu(program);
}

bool IsReturn(const Key& key) {
    return key.IsChar(ch::kReturn) || key.IsChar(ch::kCtrlD);
}

}  // namespace

void InitialiseData(Program& program) {
    PlotParameters& p = program.params;
    for (auto& text : p.fieldText) text.clear();
    for (auto& text : p.drawnText) text.clear();
    // Without this, ESC would bring back a graph whose fields have just been cleared.
    program.plot.graphState = 0;
    SetDefaultParameters(p);
    program.plane.unitSpacingX = 40;
    program.plane.unitSpacingY = 40;
    program.editor.cursorStyle = 0;
    // ESC copies drawnText into the fields, so it needs the start values too, or ESC before the
    // first graph would empty the axes. This has to come after SetDefaultParameters, whose numbers
    // it writes out.
    FormatParameterTexts(p, p.drawnText);
    EnterMenu(program);
}

void HandleMenuKey(Program& program, Key key) {
    program.evalStatus = status::kOk;
    // Must come before the key is handled: a command may move the cursor, and the old cell would
    // stay marked. It also sets the colours in which WriteFieldText then writes.
    RewriteCursorCell(program, kBlack, kLightGrey);

    const bool leavesField = IsReturn(key) || key.IsScan(scan::kUp) || key.IsScan(scan::kDown);
    if (InParameterField(program) && leavesField) {
        // Done before the key's own command, so that a move or a plot finds the axis numbers
        // already confirmed.
        ValidateParameters(program);
        HandFieldsOn(program);  // before a plot or a study that may outlast the page
    }

    const std::uint8_t c = key.Upper();
    // Letters arrive in upper case. A blank is not typed and matches no command below, so it does
    // nothing.
    if (!key.extended && c >= 31 && c <= 127 && c != ' ') {
        TypeCharacter(program, c);
    } else if (key.IsScan(scan::kDown)) {
        MoveToField(program, +1);
    } else if (key.IsScan(scan::kUp)) {
        MoveToField(program, -1);
    } else if (key.IsScan(scan::kRight)) {
        MoveRight(program);
    } else if (key.IsScan(scan::kLeft)) {
        if (program.cursor.pos > 1) --program.cursor.pos;
    } else if (key.IsScan(scan::kDelete)) {
        DeleteAt(program, program.cursor.pos);
    } else if (key.IsChar(ch::kBackspace)) {
        if (program.cursor.pos > 1) {
            // Backspace deletes the character before the cursor: at position 4 it removes the
            // third and the cursor goes to 3.
            DeleteAt(program, program.cursor.pos - 1);
            --program.cursor.pos;
        }
    } else if (key.IsChar(ch::kEsc) || key.IsChar(ch::kCtrlC)) {
        Continue(program);
    } else if (key.IsChar(ch::kCtrlA) || key.IsScan(scan::kF1)) {
        ShowHelp(program, InParameterField(program) ? 3 : 1);
    } else if (key.IsScan(scan::kF10)) {
        OpenShell(program);
    } else if (key.IsChar(ch::kTab) || key.IsScan(scan::kF4)) {
        AskInitialise(program);
    } else if (key.IsChar(ch::kCtrlL) || key.IsScan(scan::kF5)) {
        RunCalculator(program);
    } else if (IsReturn(key)) {
        Draw(program);
    } else if (key.IsChar(ch::kCtrlS) || key.IsScan(scan::kF9)) {
        LeaveProgram(program);
    }

    RewriteCursorCell(program, kLightGrey, kBlack);
    // Catches the changes the call above does not, such as typed function texts; nothing is handed
    // on when the fields are unchanged.
    HandFieldsOn(program);
}

KeyPrompt MenuPrompt(const Program& program) {
    static constexpr const char* kLabels[kFieldCount] = {"Eje X izquierda ≤ 0",
                                                         "Eje X derecha ≥ 0",
                                                         "Eje X unidad > 0",
                                                         "Eje Y inferior ≤ 0",
                                                         "Eje Y superior ≥ 0",
                                                         "Eje Y unidad > 0",
                                                         "F(x)",
                                                         "G(x)",
                                                         "H(x)",
                                                         "I(x)",
                                                         "J(x)"};
    KeyPrompt prompt;
    prompt.screen = "PANTALLA MENU";
    prompt.typing = true;
    prompt.keys = {EscKey("Continuar"), ScanKey(scan::kF1, "F1", "Ayuda"),
                   ScanKey(scan::kF4, "F4", "Inicializar"), ScanKey(scan::kF5, "F5", "caLculadora"),
                   ScanKey(scan::kF9, "F9", "Salir")};
    for (PromptKey& arrow : ArrowKeys()) prompt.keys.push_back(std::move(arrow));
    prompt.keys.push_back(ReturnKey("Dibujar"));
    // Fields count from 1, while the labels and the prompt's list count from 0, hence the "- 1"
    // here and for currentField.
    for (int field = 1; field <= kFieldCount; ++field)
        prompt.fields.push_back(
            {kLabels[field - 1],
             Utf8FromCp437(program.params.fieldText[static_cast<std::size_t>(field)])});
    prompt.currentField = program.cursor.field - 1;
    return prompt;
}

void MainKeyLoop(Program& program) {
    InitialiseData(program);
    FieldKeeping& keeping = program.keeping;
    if (!keeping.startValues.empty()) {
        // Has to follow InitialiseData, which would clear these values again.
        std::vector<std::string> notes = PutFieldValues(program, keeping.startValues);
        keeping.startValues.clear();
        RewriteCursorCell(program, kLightGrey, kBlack);
        if (!notes.empty() && keeping.notes) keeping.notes(notes);
    }
    // Recording the starting fields keeps the first key from reporting them as a change.
    keeping.lastHanded = CurrentFieldValues(program);
    // From here on RunLaunched hands the fields to atEnd when the run ends.
    keeping.menuStarted = true;
    if (keeping.started) keeping.started(keeping.lastHanded);
    for (;;) {
        // Built anew for each key, because the last one may have changed a text or moved the
        // cursor.
        program.pc.SetKeyPrompt(MenuPrompt(program));
        HandleMenuKey(program, program.pc.ReadKey());
    }
}

}  // namespace curvarium
