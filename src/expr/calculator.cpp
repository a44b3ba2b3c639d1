#include "expr/calculator.h"

#include <string>

#include "core/program.h"
#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/syntax_error.h"
#include "ui/key_prompts.h"
#include "ui/line_editor.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {

namespace {

constexpr int kLineRow = 17;
constexpr int kLineFirstColumn = 8;
constexpr int kLineLastColumn = 74;
constexpr float kCalculatorX = 1;  // an X in the line stands for 1

void ShowNotDefined(Program& program) {
    Pc& pc = program.pc;
    SaveScreen(program, 1);
    pc.Beep();
    DrawStopBox(program, 23, 9, 36, 7, 11);
    PrintAt(program, 13, 26, "ESTE CALCULO NO ESTA DEFINIDO");
    PromptBox(program, "STOP !!! ESTE CALCULO NO ESTA DEFINIDO", {ReturnKey("Continuar")});
    WaitKey(program);
    RestoreScreen(program, 1);
    program.evalStatus = status::kOk;
}

// Reads, compiles and evaluates one line; returns when the dialog is to close.
void Calculate(Program& program) {
    Pc& pc = program.pc;
    LineEditor& ed = program.editor;
    for (;;) {
        // The first cursor: the cell in black on black. The character already there is kept
        // (a blank at the end of the line), so that after a syntax error a cursor standing
        // inside the text does not wipe the character it stands on.
        const int column = static_cast<int>(ed.column);
        pc.WriteCell(kLineRow, column, pc.ReadCell(kLineRow, column), pc.foreground(), 0);
        // The pair starts as black on cyan at every call: the editor leaves it swapped, and a
        // second call with the swapped pair would leave cursor marks behind.
        ed.pairForeground = 0;
        ed.pairBackground = 3;
        PromptScreen(program, "CALCULADORA", {});
        if (EditLine(program) == EditEnd::kEscape || ed.buffer.empty()) return;

        CompileExpression(program, ed.buffer);
        if (program.evalStatus != status::kOk) {
            ShowSyntaxError(program);
            continue;
        }
        program.evalStatus = status::kEvaluating;
        float result = 0;
        EvaluateExpression(program, kCalculatorX, result);
        if (program.evalStatus != status::kEvaluating) {
            ShowNotDefined(program);
            return;
        }
        program.evalStatus = status::kOk;
        pc.SetColour(0, 3);
        PrintAt(program, 19, 20,
                "         EL RESULTADO ES:" + FormatNumber(result) + std::string(13, ' '));
        KeyPrompt prompt = pc.keyPrompt();
        std::string number = FormatNumber(result);
        number.erase(0, number.find_first_not_of(' '));
        number.erase(number.find_last_not_of(' ') + 1);
        prompt.result = "EL RESULTADO ES: " + number;
        prompt.fields.clear();
        prompt.currentField = -1;
        prompt.typing = false;
        prompt.keys = {ReturnKey("Continuar")};
        pc.SetKeyPrompt(std::move(prompt));
        WaitKey(program);
        return;
    }
}

}  // namespace

void RunCalculator(Program& program) {
    Pc& pc = program.pc;
    const int foreground = pc.foreground(), background = pc.background();
    const int row = pc.cursorRow(), column = pc.cursorColumn();

    SaveScreen(program, 2);
    DrawBox(program, 4, 13, 73, 9);
    pc.SetColour(0, 3);
    PrintAt(program, 15, 35, "CALCULADORA");
    PrintAt(program, 19, 20, "<RETURN> Confirma          <ESC> Abandona");

    LineEditor& ed = program.editor;
    ed.row = kLineRow;
    ed.firstColumn = kLineFirstColumn;
    ed.lastColumn = kLineLastColumn;
    ed.column = kLineFirstColumn;
    ed.buffer.clear();
    ed.cursorStyle = 1;
    PrintAt(program, kLineRow, 6, "? ");

    Calculate(program);

    ed.cursorStyle = 0;
    RestoreScreen(program, 2);
    pc.SetColour(foreground, background);
    pc.Locate(row, column);
    FlushKeys(program);
}

}  // namespace curvarium
