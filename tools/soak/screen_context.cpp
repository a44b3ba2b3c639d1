/*
 * Works out what kind of screen the program is waiting on by reading text cells back from the PC.
 * CellsAt supplies the strings that ContextOf compares, and ContextOf's tests depend on their
 * order, each one relying on those before it having failed.
 */
#include "soak/screen_context.h"

#include <string>

#include "platform/pc/cp437.h"

namespace curvarium::soak {

std::string CellsAt(const Pc& pc, int row, int column, int count) {
    std::string out;
    for (int c = column; c < column + count; ++c)
        out.push_back(static_cast<char>(pc.ReadCell(row, c)));
    return out;
}

ScreenContext ContextOf(const Pc& pc) {
    if (!pc.inTextMode()) return ScreenContext::Graph;
    if (CellsAt(pc, 3, 34, 13) != "PANTALLA MENU") return ScreenContext::OtherText;
    // Comes before the box scan because MenuBox stands for every other box. The 29 cells match the
    // question's 29 characters, one byte each in code page 437.
    if (CellsAt(pc, 11, 27, 29) == Cp437("¿Está seguro de querer volver"))
        return ScreenContext::Initialise;
    // Boxes are drawn black on cyan with a dark grey shadow; the menu itself has neither.
    const TextScreen& text = pc.text();
    for (int row = 1; row <= text.rows(); ++row) {
        for (int col = 1; col <= text.columns(); ++col) {
            const TextCell cell = text.Cell(row, col);
            // One matching cell anywhere settles it, so Menu needs a full scan without a hit.
            if (cell.bg == 3 || (cell.fg == 8 && cell.bg == 0)) return ScreenContext::MenuBox;
        }
    }
    return ScreenContext::Menu;
}

const char* ContextName(ScreenContext context) {
    switch (context) {
        case ScreenContext::Menu:
            return "menu";
        case ScreenContext::Initialise:
            return "initialise question";
        case ScreenContext::MenuBox:
            return "box over the menu";
        case ScreenContext::Graph:
            return "graph";
        case ScreenContext::OtherText:
            return "text screen";
    }
    return "?";
}

}  // namespace curvarium::soak
