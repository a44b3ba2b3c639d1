/*
 * Draws the two text pages shown before a graphics mode is chosen, the title and the credits, on a
 * grid of 80 columns by 25 rows. The title is built from overlapping blocks of coloured spaces:
 * later blocks cover earlier ones, so the drawing order decides what lies in front. Dark grey
 * strips offset to the right and below give the blocks their shadows. Each page ends with a prompt
 * and a wait for a key.
 */
#include "app/title_screens.h"

#include <string>

#include "core/program.h"
#include "platform/pc/cp437.h"
#include "ui/key_prompts.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

// kBlinking is added to a foreground colour: yellow text that blinks is 14 + 16 = 30.
constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kRed = 4, kMagenta = 5, kBrown = 6, kLightGrey = 7,
              kDarkGrey = 8, kYellow = 14, kBlinking = 16;

// Paints cells in the current background colour, which the caller sets first. A negative count
// would turn into a huge size in the cast.
void Blanks(Program& program, int row, int column, int count) {
    PrintAt(program, row, column, std::string(static_cast<std::size_t>(count), ' '));
}

// The credits page, from row 3; each line is centred between the frame's sides.
constexpr const char* kCredits[] = {
    "PROGRAMA PREMIADO EN EL CONCURSO DE PROGRAMAS EDUCATIVOS DE 1992",
    "",
    "Este programa nació en clase de matemáticas, para que los alumnos de",
    "secundaria puedan dibujar y estudiar funciones sin perderse en las cuentas.",
    "Está pensado para ellos y para sus profesores, y seguro que puede mejorar:",
    "te agradeceré que me envíes tus comentarios y sugerencias y, sobre todo,",
    "los errores que encuentres. Cada aviso ayuda a que la próxima versión",
    "sea mejor.",
    "",
    "CURVARIUM  v:1.13  -  un programa para estudiar funciones",
    "",
    "Comentarios y avisos de errores:",
    "Proyecto CURVARIUM",
    "repositorio del proyecto CURVARIUM, apartado de incidencias",
    "",
    "Este programa puede copiarse y repartirse libremente, siempre que se haga",
    "sin ánimo de lucro y sin modificar su contenido. Quien lo copie, que copie",
    "también esta pantalla.",
};

}  // namespace

void ShowTitleScreen(Program& program) {
    Pc& pc = program.pc;
    pc.SetTextMode();
    pc.SetColour(kBlack, kLightGrey);
    DrawScreenFrame(program);
    PrintAt(program, 2, 3, "Hecho en España, versión del 10 de agosto de 1992");

    pc.SetBackground(kBlack);
    for (int row = 6; row <= 10; ++row) Blanks(program, row, 20, 56);
    pc.SetColour(kRed, kBlack);
    PrintAt(program, 8, 40, "CURVARIUM             v:1.13");

    pc.SetBackground(kDarkGrey);
    Blanks(program, 23, 7, 36);
    for (int row = 11; row <= 23; ++row) Blanks(program, row, 43, 1);

    // Covers the black panel's bottom row in columns 20 to 42, so it has to be drawn after it.
    pc.SetBackground(kBlue);
    for (int row = 10; row <= 22; ++row) Blanks(program, row, 5, 38);
    pc.SetColour(kGreen, kBlue);
    PrintAt(program, 16, 14, "Proyecto CURVARIUM");

    pc.SetBackground(kBrown);
    for (int row = 12; row <= 16; ++row) Blanks(program, row, 37, 40);
    pc.SetColour(kBlack, kBrown);
    PrintAt(program, 14, 41, "A mis alumnos, que lo pidieron.");

    pc.SetBackground(kDarkGrey);
    Blanks(program, 17, 39, 40);
    pc.SetColour(kLightGrey, kDarkGrey);
    // The lower half of each cell takes the page's light grey and the upper half stays dark, which
    // makes the shadow end half a row down.
    PrintAt(program, 18, 44, Repeat("▄", 35));
    for (int row = 14; row <= 16; ++row) Blanks(program, row, 77, 2);

    pc.SetColour(kYellow, kMagenta);
    for (int row = 19; row <= 23; ++row) Blanks(program, row, 57, 18);
    pc.SetBackground(kDarkGrey);
    Blanks(program, 24, 59, 17);
    for (int row = 20; row <= 23; ++row) Blanks(program, row, 75, 1);

    pc.SetColour(kYellow + kBlinking, kMagenta);
    PrintAt(program, 20, 62, "pulsar");
    PrintAt(program, 21, 62, "cualquier");
    PrintAt(program, 22, 62, "tecla");

    pc.SetBackground(kDarkGrey);
    PromptScreen(program, "CURVARIUM", {ReturnKey("pulsar cualquier tecla")});
    pc.WaitKeyPress();
}

void ShowCreditsScreen(Program& program) {
    Pc& pc = program.pc;
    pc.ClearScreen();
    pc.SetForeground(kGreen);
    int row = 3;
    for (const char* line : kCredits) {
        // Counts characters, not bytes, because accented letters take two bytes in UTF-8 and would
        // pull a line to the left. "sea mejor." has 10 characters: 1 + 70 / 2 = 36. A line must
        // not exceed 78, or the frame drawn afterwards overwrites its edge.
        const int column = 1 + (80 - static_cast<int>(Utf8Length(line))) / 2;
        if (*line) PrintAt(program, row, column, line);
        // Empty entries advance the row too. The 18 entries fill rows 3 to 20, and the frame's
        // bottom edge is on row 25.
        ++row;
    }
    PrintAt(program, 1, 1, "╔" + Repeat("═", 78) + "╗");
    for (int r = 2; r <= 24; ++r) {
        PrintAt(program, r, 1, "║");
        PrintAt(program, r, 80, "║");
    }
    PrintAt(program, 25, 1, "╚" + Repeat("═", 78) + "╝");
    PromptScreen(program, "Créditos", {ReturnKey("Continuar")});
    pc.WaitKeyPress(60.0);
}

}  // namespace curvarium
