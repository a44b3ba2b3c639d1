/*
 * Holds the Spanish help pages as constant tables whose entries give a text row, a column, a
 * foreground and a background colour, and the string to print there. HelpPageLines picks a page's
 * own table by number, and HelpPageSharedLines gives the block common to pages 6 to 8, so those
 * pages need both calls. Page 6 also needs StudyHelpCell, which places the lines of the studies
 * below the fixed text. Nothing here prints or keeps state: the returned spans view static arrays,
 * so they stay valid for the whole run.
 */
#include "ui/help_page_texts.h"

namespace curvarium {
namespace {

// Numbers of the standard 16-colour PC text palette. Only black and cyan serve as backgrounds in
// the tables; a text attribute has just three background bits while blinking is on, so a
// background of 8 or more would not show as that colour.
constexpr int kBlack = 0, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kGrey = 7, kYellow = 14;

// Rows 9 to 15 hold two columns in one string: the left part is padded to 26 characters, so from
// column 20 the right part starts at column 46, both in the heading and in row 13. Changing a
// left-hand word means adjusting its padding.
constexpr HelpLine kSyntax[] = {
    {3, 15, kGreen, kBlack, "CURVARIUM: es un programa que representa funciones."},
    {5, 7, kGrey, kBlack, "Se escriben las funciones en F(x), G(x),... (50 caracteres máximo)."},
    {6, 7, kGrey, kBlack, "La variable independiente la indicaremos mediante X."},
    {7, 7, kGrey, kBlack, "Se permite y recomienda el uso de paréntesis, ()."},
    {9, 20, kCyan, kBlack, "OPERACIONES               FUNCIONES"},
    {11, 20, kGrey, kBlack, "+ Suma                    "},
    {12, 20, kGrey, kBlack, "- Diferencia              "},
    {13, 20, kGrey, kBlack, "* Producto                (ver página siguiente)."},
    {14, 20, kGrey, kBlack, "/ División                "},
    {15, 20, kGrey, kBlack, "^ Potencia                "},
    {17, 7, kGrey, kBlack, "Las reglas son las conocidas, pero delante de un paréntesis hay que"},
    {18, 5, kGrey, kBlack, "escribir la operación."},
    {20, 37, kGreen, kBlack, "Ejemplos"},
    {22, 5, kGrey, kBlack,
     "2x² se escribiría 2*X^2 y 5( x - 2 sen x ) debe escribirse 5*(x-2*sen(x))"},
};

// The last two entries belong together. In row 22 the word Log takes characters 53 to 55 of a
// string that starts at column 5, which is columns 57 to 59, so the B goes one row down at column
// 60. Moving or rewording the note moves that place too.
constexpr HelpLine kFunctions[] = {
    {3, 15, kGreen, kBlack, "FUNCIONES: posibles y su sintaxis."},
    {5, 10, kGrey, kBlack, "SEN() : Seno.       Radianes.  SEG() : Seno. grados sexagesimales."},
    {6, 10, kGrey, kBlack, "COS() : Coseno.        ''   .  COG() : Coseno.          ''       ."},
    {7, 10, kGrey, kBlack, "TAN() : Tangente.      ''   .  TAG() : Tangente.        ''       ."},
    {9, 10, kGrey, kBlack, "ASE() : ArcoSeno.      ''   .  ASG() : ArcoSeno.        ''       ."},
    {10, 10, kGrey, kBlack, "ACO() : ArcoCoseno.    ''   .  ACG() : ArcoCoseno.      ''       ."},
    {11, 10, kGrey, kBlack, "ATA() : ArcoTangente.  ''   .  ATG() : ArcoTangente.    ''       ."},
    {13, 10, kGrey, kBlack, "LOG() : Logaritmo en base 10.  LN()  : Logaritmo neperiano."},
    {15, 10, kGrey, kBlack, "EXP() : Exponencial            .   e^x."},
    {16, 10, kGrey, kBlack, "ALO() : ArcoLogaritmo en base 10. 10^x."},
    {18, 10, kGrey, kBlack, "ABS() : Valor Absoluto."},
    {20, 10, kGrey, kBlack, "PI o P: 3.141593               NE    :  2.718282."},
    {22, 5, kCyan, kBlack,
     "NOTA: Para calcular el logaritmo en cualquier base: Log(x)=LN(X)/LN(B)."},
    {23, 60, kCyan, kBlack, "B"},  // the subscript of the Log above
};

// A drawing put together from single cells and strips. The vertical axis stands in column 39, and
// the horizontal one, printed later from column 4, passes over it in row 16: its character 36
// falls on column 39 and is a cross as well, so the axes still meet. Keep that match when moving
// either axis. Count characters, not bytes, for such sums, as box-drawing characters take several
// bytes in UTF-8.
constexpr HelpLine kAxes[] = {
    {3, 15, kGreen, kBlack, "PARAMETROS: son las características de los ejes."},
    {8, 39, kGrey, kBlack, "┼"},
    {9, 39, kGrey, kBlack, "│"},
    {10, 39, kGrey, kBlack, "┼"},
    {11, 39, kGrey, kBlack, "│"},
    {12, 39, kGrey, kBlack, "┼"},
    {13, 39, kGrey, kBlack, "│"},
    {14, 39, kGrey, kBlack, "┼"},
    {15, 39, kGrey, kBlack, "│"},
    {16, 39, kGrey, kBlack, "┼"},
    {17, 39, kGrey, kBlack, "│"},
    {18, 39, kGrey, kBlack, "┼"},
    {19, 39, kGrey, kBlack, "│"},
    {20, 39, kGrey, kBlack, "┼"},
    {16, 4, kGrey, kBlack, "─────┼─────────┼─────────┼─────────┼──────────┼─────────┼───"},
    {6, 4, kCyan, kBlack, "┌───────────────────────────────────────────────────────────┐"},
    {5, 30, kCyan, kBlack, "15 Unidades eje X (fijo)"},
    {8, 68, kCyan, kBlack, "┐"},
    {9, 68, kCyan, kBlack, "│"},
    {10, 68, kCyan, kBlack, "│"},
    {11, 68, kCyan, kBlack, "│"},
    {12, 68, kCyan, kBlack, "│"},
    {13, 68, kCyan, kBlack, "│"},
    {14, 68, kCyan, kBlack, "│"},
    {15, 68, kCyan, kBlack, "│"},
    {16, 68, kCyan, kBlack, "│"},
    {17, 68, kCyan, kBlack, "│"},
    {18, 68, kCyan, kBlack, "│"},
    {19, 68, kCyan, kBlack, "│"},
    {20, 68, kCyan, kBlack, "┘"},
    {12, 72, kCyan, kBlack, "8"},
    {13, 70, kCyan, kBlack, "Unidades"},
    {14, 70, kCyan, kBlack, "eje Y"},
    {15, 70, kCyan, kBlack, "(fijo)"},
    {8, 3, kYellow, kBlack, "┌"},
    {9, 3, kYellow, kBlack, "│"},
    {10, 3, kYellow, kBlack, "│"},
    {11, 3, kYellow, kBlack, "│"},
    {12, 3, kYellow, kBlack, "│"},
    {13, 3, kYellow, kBlack, "│"},
    {14, 3, kYellow, kBlack, "│"},
    {15, 3, kYellow, kBlack, "│"},
    {16, 3, kYellow, kBlack, "├"},
    {17, 3, kYellow, kBlack, "│"},
    {18, 3, kYellow, kBlack, "│"},
    {19, 3, kYellow, kBlack, "│"},
    {20, 3, kYellow, kBlack, "└"},
    {22, 39, kYellow, kBlack, "┴────────────────────────┘"},
    {22, 4, kYellow, kBlack, "└──────────────────────────────────"},
    {20, 5, kYellow, kBlack, "Valor eje Y inferior"},
    {8, 5, kYellow, kBlack, "Valor eje Y superior"},
    {23, 3, kYellow, kBlack, "Valor eje X izquierda"},
    {23, 58, kYellow, kBlack, "Valor eje X derecha"},
    {14, 26, kRed, kBlack, "Unidad eje Y"},
    {17, 46, kRed, kBlack, "Unidad eje X"},
};

// Paragraphs are broken by hand, one entry per row, with the first row indented to column 7 and
// the others at column 3. The doubled blanks justify the right edge: 72 characters from column 7
// and 76 from column 3 both end at column 78. Some words are split across entries, so an edit may
// require breaking the following rows again.
constexpr HelpLine kMenuKeys[] = {
    {3, 15, kGreen, kBlack, "FUNCIONAMIENTO Y ORDENES DEL MENU PRINCIPAL:"},
    {5, 7, kGrey, kBlack,
     "Se analiza  continuamente la  expresión.  Si no es correcta,  aparece un"},
    {6, 3, kGrey, kBlack,
     "mensaje. Se debe pulsar una tecla y corregir el error. Para hacerlo utilizar"},
    {7, 3, kGrey, kBlack, "las teclas del  cursor: ↑ ↓ → ←, DELETE, BACKSPACE."},
    {9, 7, kGrey, kBlack, "RETURN ó Ctrl D : Provoca que se dibujen las funciones introducidas."},
    {11, 7, kGrey, kBlack,
     "ESC ó Ctrl C : Para continuar un dibujo interrumpido  o estudiar la grá-"},
    {12, 3, kGrey, kBlack,
     "fica si ya terminó. Las  opciones se indican en la última  línea. Para acti-"},
    {13, 3, kGrey, kBlack,
     "varlas hay  que pulsar el carácter  que aparece en mayúscula. Se pierden los"},
    {14, 3, kGrey, kBlack, "últimos cambios hechos."},
    {16, 7, kGrey, kBlack, "F1 ó Ctrl A : Para acceder a estas pantallas de ayuda."},
    {18, 7, kGrey, kBlack, "F5 ó Ctrl L : Cálculos, utilizar una calculadora."},
    {20, 7, kGrey, kBlack,
     "F4 ó Ctrl I : Inicializar datos.  F9 ó Ctrl S : Abandonar el programa."},
    {22, 7, kCyan, kBlack, "Cuando se dibuja una función se puede parar el proceso pulsando ESC"},
};

// The calculator's picture (rows 14 to 22) is a box drawn by the help itself; these are the
// lines around and inside it.
constexpr HelpLine kCalculator[] = {
    {3, 15, kGreen, kBlack, "CALCULADORA:"},
    {5, 8, kGrey, kBlack, "Debe escribirse la expresión a calcular utilizando los mismos símbolos"},
    {6, 5, kGrey, kBlack,
     "y las  mismas reglas  que para  introducir  las funciones. (50 caracteres"},
    {7, 5, kGrey, kBlack, "máximo)."},
    {8, 25, kMagenta, kBlack, "(Ver la página de ayuda nº 1)"},
    {10, 8, kGrey, kBlack, "No utilizar la 'X'."},
    {12, 37, kGreen, kBlack, "Ejemplo"},
    {16, 35, kBlack, kCyan, "CALCULADORA"},
    {18, 8, kBlack, kCyan, "? SEN(3.1416/2)+3*(TAN(3.1416/6))^(1/2)-3^(1/3)/(LOG(24/3)-3)"},
    {20, 20, kBlack, kCyan, "<RETURN> Confirma          <ESC> Abandona"},
};

// Pages 6, 7 and 8 share one layout: their title, these lines, then what each page adds.
constexpr HelpLine kStudyOptions[] = {
    {5, 5, kGrey, kBlack, "Las opciones son:"},
    {7, 8, kMagenta, kBlack, "M  "},
    {7, 11, kGrey, kBlack, "Volver al menú principal."},
    {9, 8, kMagenta, kBlack, "I  "},
    {9, 11, kGrey, kBlack, "Dibujar por impresora las gráficas. Al arrancar el ordenador, debe"},
    {10, 5, kGrey, kBlack,
     "haberse  cargado el  programa  GRAPHICS,  que permite hacer una copia en"},
    {11, 5, kGrey, kBlack, "papel de las pantallas gráficas."},
};

// The studies' own lines follow from the catalogue of studies (StudyHelpCell).
constexpr HelpLine kOneFunction[] = {
    {3, 15, kGreen, kBlack, "ESTUDIO DE UNA FUNCION:"},
    {13, 8, kMagenta, kBlack, "O  "},
    {13, 11, kGrey, kBlack, "Ir a un menú de opciones. Permiten  estudiar diferentes  caracte-"},
    {14, 5, kGrey, kBlack, "rísticas de la función:"},
};

// Starts its options at row 13 because the shared lines reach down to row 11. Each key letter is
// an entry of its own, in magenta, with two blanks that fill the gap up to the description at
// column 11.
constexpr HelpLine kTwoFunctions[] = {
    {3, 15, kGreen, kBlack, "ESTUDIO DE DOS FUNCIONES:"},
    {13, 8, kMagenta, kBlack, "C  "},
    {13, 11, kGrey, kBlack, "Búsqueda  de los puntos de corte entre las dos funciones. Al final"},
    {14, 5, kGrey, kBlack, "se da el error con que se han encontrado."},
    {16, 8, kMagenta, kBlack, "R  "},
    {16, 11, kGrey, kBlack, "Cálculo  del área entre  dos puntos a, b  (rectas: x=a, x=b) y las"},
    {17, 5, kGrey, kBlack, "dos curvas."},
};

// Only a title: the rest of page 8 comes from the shared lines.
constexpr HelpLine kManyFunctions[] = {
    {3, 15, kGreen, kBlack, "ESTUDIO DE MAS DE DOS FUNCIONES (5 MAXIMO):"},
};

// The blanks that begin the last string push its text to the right end of row 23, and they also
// overwrite the cells before it.
constexpr HelpLine kAuthor[] = {
    {2, 3, kYellow, kBlack, "Dirección del autor:"},
    {10, 30, kYellow, kBlack, "Proyecto CURVARIUM"},
    {12, 30, kYellow, kBlack, "repositorio del proyecto CURVARIUM"},
    {14, 30, kYellow, kBlack, "apartado de incidencias y comentarios"},
    {23, 3, kYellow, kBlack,
     "                                                                 (10-08-1992)"},
};

}  // namespace

// Gives the cell of one study's line on page 6, filling the left column from the top and the right
// one up from the bottom. index must be less than count, or the unsigned subtraction below wraps
// around.
HelpCell StudyHelpCell(std::size_t index, std::size_t count) {
    constexpr std::size_t kLeftRows = 8;
    constexpr int kLeftTop = 16, kBottom = 23, kLeftColumn = 13, kRightColumn = 46;
    if (index < kLeftRows) return {kLeftTop + static_cast<int>(index), kLeftColumn};
    // Aligns the right column to the bottom row: with 12 studies, index 8 goes to row 23 - 3 = 20
    // and index 11 to row 23. Up to 16 studies the column starts no higher than row 16, level with
    // the left one; at 18 it would reach row 14, which holds fixed text.
    return {kBottom - static_cast<int>(count - 1 - index), kRightColumn};
}

std::span<const HelpLine> HelpPageSharedLines(int page) {
    if (page >= 6 && page <= 8) return kStudyOptions;
    // An empty span, so a caller can loop over the result for any page without a special case.
    return {};
}

std::span<const HelpLine> HelpPageLines(int page) {
    switch (page) {
        case 1:
            return kSyntax;
        case 2:
            return kFunctions;
        case 3:
            return kAxes;
        case 4:
            return kMenuKeys;
        case 5:
            return kCalculator;
        case 6:
            return kOneFunction;
        case 7:
            return kTwoFunctions;
        case 8:
            return kManyFunctions;
        default:
            // Takes page 9 and also any number outside 1 to 8, zero and negatives included, so the
            // result is never empty. A new page needs its own case above, or it shows this table.
            return kAuthor;
    }
}

}  // namespace curvarium
