/*
 * Paints the whole menu screen in layers: the mode reset and frame, the graphics mode's name, the
 * field texts, the labels, the key bar and last the cursor cell. The layers share the current
 * colour of program.pc, and DrawFieldTexts sets none, so it depends on the colour chosen just
 * before it. Field positions come from MenuFields, whereas the labels have fixed rows and columns
 * that must agree with that table.
 */
#include "ui/menu_screen.h"

#include <string>

#include "core/program.h"
#include "platform/pc/pc.h"
#include "ui/number_format.h"
#include "ui/parameter_input.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr int kBlack = 0, kBlue = 1, kRed = 4, kLightGrey = 7, kLightGreen = 10, kYellow = 14;

const char* DisplayName(int graphicsMode) {
    switch (graphicsMode) {
        case 12:
            return "VGA";
        case 9:
            return "EGA";
        case 1:
            return "CGA 1";
        case 2:
            return "CGA 2";
        // Any mode without a name here is shown as "NO".
        default:
            return "NO";
    }
}

void DrawFieldTexts(Program& program) {
    const auto& fields = MenuFields();
    // Entry 0 of the table is an unused placeholder, so fields count from 1; the same index picks
    // the position and the text.
    for (int f = 1; f <= kFieldCount; ++f) {
        const MenuField& field = fields[static_cast<std::size_t>(f)];
        program.pc.Locate(field.row, field.firstColumn);
        program.pc.Print(program.params.fieldText[static_cast<std::size_t>(f)]);
    }
}

// The numbers in force when the screen is drawn; they do not follow the edits.
void DrawPreviousValues(Program& program) {
    const PlotParameters& p = program.params;
    const struct {
        int row;
        // These rows are those of the six number fields in MenuFields; row 9 is left free for a
        // heading.
        float value;
    } values[] = {{6, p.xLeft},   {7, p.xRight},  {8, p.xUnit},
                  {10, p.yLower}, {11, p.yUpper}, {12, p.yUnit}};
    // FormatNumber puts a blank or a minus first, so 7.5 and -7.5 both have their 7 in column 18.
    for (const auto& v : values)
        PrintAt(program, v.row, 17, FormatNumber(RoundForDisplay(v.value)));
}

void DrawLabels(Program& program) {
    Pc& pc = program.pc;
    pc.SetColour(kRed, kLightGrey);
    PrintAt(program, 3, 34, "PANTALLA MENU");
    pc.SetColour(kBlue, kLightGrey);
    PrintAt(program, 4, 13, "valor anterior");
    DrawPreviousValues(program);
    // The labels of both axes end with the colon in column 55 (33 + 22, or 26 + 29), leaving one
    // blank before the fields at 57.
    PrintAt(program, 6, 33, "┌    izquierda  ≤ 0   :");
    PrintAt(program, 7, 26, "Eje X  ┤    derecha    ≥ 0   :");
    PrintAt(program, 8, 33, "└    unidad     > 0   :");
    pc.SetColour(kYellow, kLightGrey);
    PrintAt(program, 9, 3, "PARAMETROS:");
    pc.SetColour(kBlue, kLightGrey);
    PrintAt(program, 10, 33, "┌    inferior   ≤ 0   :");
    PrintAt(program, 11, 26, "Eje Y  ┤    superior   ≥ 0   :");
    PrintAt(program, 12, 33, "└    unidad     > 0   :");
    const char* names[] = {"F(x) =", "G(x) =", "H(x) =", "I(x) =", "J(x) ="};
    // Rows 14 to 18 match the function fields; each name ends in column 23 and its text starts at
    // 25.
    for (int i = 0; i < 5; ++i) PrintAt(program, 14 + i, 18, names[i]);
    pc.SetColour(kYellow, kLightGrey);
    PrintAt(program, 16, 3, "FUNCIONES :");
}

void DrawKeyBar(Program& program) {
    program.pc.SetColour(kBlack, kLightGrey);
    // The capital inside each box is the letter this caption refers to; in caLculadora it is L,
    // since C belongs to Continuar.
    PrintAt(program, 20, 31, "Control + Mayúsculas");
    // The three box rows are each 70 characters wide, columns 6 to 75, and must change together,
    // along with the key names below them.
    PrintAt(program, 21, 6,
            "┌─────────┐  ┌─────┐  ┌───────────┐  ┌───────────┐  ┌─────┐  ╔═══════╗");
    PrintAt(program, 22, 6,
            "│Continuar│  │Ayuda│  │Inicializar│  │caLculadora│  │Salir│  ║Dibujar║");
    PrintAt(program, 23, 6,
            "└─────────┘  └─────┘  └───────────┘  └───────────┘  └─────┘  ╚═══════╝");
    PrintAt(program, 24, 6,
            "    ESC         F1         F4             F5           F9      RETURN");
}

}  // namespace

void DrawMenuScreen(Program& program) {
    Pc& pc = program.pc;
    // Passing through the two-colour graphics mode resets the adapter before the text mode.
    pc.SetGraphicsMode(mode::kCga640);
    pc.SetTextMode();
    pc.SetColour(kBlack, kLightGrey);
    pc.ClearScreen();
    DrawScreenFrame(program);

    PrintAt(program, 2, 59, "Modo Pantalla: ");
    pc.SetForeground(kLightGreen);
    // Continues where the caption ended: 59 + 15 gives column 74, so "CGA 1" reaches column 78.
    PrintText(program, DisplayName(program.profile.graphicsMode));

    pc.SetColour(kBlack, kLightGrey);
    // Must run before the fields are drawn, as they print fieldText. It rewrites texts 1 to 6 from
    // the numbers in force, dropping any edit not yet parsed, and leaves the function texts alone.
    FormatParameters(program);
    DrawFieldTexts(program);
    DrawLabels(program);
    DrawKeyBar(program);

    // The cursor cell of F(x): its character again, light grey on black.
    const MenuField& first = MenuFields()[kFirstFunctionField];
    pc.SetColour(kLightGrey, kBlack);
    pc.Locate(first.row, first.firstColumn);
    // The character is read back from the screen, so this has to follow DrawFieldTexts; it also
    // works when the text of F(x) is empty.
    pc.Print(std::string(1, static_cast<char>(pc.ReadCell(first.row, first.firstColumn))));
}

}  // namespace curvarium
