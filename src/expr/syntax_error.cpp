#include "expr/syntax_error.h"

#include "core/program.h"
#include "ui/key_prompts.h"
#include "ui/text_kit.h"

namespace curvarium {

void ShowSyntaxError(Program& program) {
    Pc& pc = program.pc;
    // The caller's colours and text cursor come back with the screen, so that its next write
    // looks as if the box had never been there.
    const int foreground = pc.foreground(), background = pc.background();
    const int row = pc.cursorRow(), column = pc.cursorColumn();

    SaveScreen(program, 1);
    pc.Beep();
    DrawStopBox(program, 25, 9, 32, 7, 11);
    PrintAt(program, 13, 29, "HAY UN ERROR DE SINTAXIS");
    // The fields under the box stay as the screen's description holds them.
    PromptBox(program, "STOP !!! HAY UN ERROR DE SINTAXIS", {ReturnKey("Continuar")});
    WaitKey(program);
    RestoreScreen(program, 1);

    pc.SetColour(foreground, background);
    pc.Locate(row, column);
    program.evalStatus = status::kOk;
}

}  // namespace curvarium
