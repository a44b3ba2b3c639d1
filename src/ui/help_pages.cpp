/*
 * Runs the help as a loop of its own on the text screen: draw a page, wait for a key, then turn
 * the page or leave. ShowHelp keeps the caller's screen in slot 1 and must put it back from that
 * same slot. The frame is drawn once on entry; after that a page turn repaints just the inside and
 * the page number. A page's content comes from the line tables, except that the page for one
 * function also lists the studies registered in program.studies.
 */
#include "ui/help_pages.h"

#include <string>

#include "core/program.h"
#include "ui/help_page_texts.h"
#include "ui/key_prompts.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr int kBlack = 0, kBlue = 1, kRed = 4;

void DrawHelpFrame(Program& program) {
    Pc& pc = program.pc;
    pc.SetColour(kBlue, kBlack);
    pc.ClearScreen();
    PrintAt(program, 1, 1, "╔" + Repeat("═", 78) + "╗");
    // One border, 78 blanks and one border fill the 80 columns; row 25 stays outside the frame for
    // the key line.
    for (int row = 2; row <= 23; ++row) PrintAt(program, row, 1, "║" + std::string(78, ' ') + "║");
    PrintAt(program, 24, 1, "╚" + Repeat("═", 78) + "╝");
    pc.SetForeground(kRed);
    PrintAt(program, 1, 37, " AYUDA ");
    PrintAt(program, 25, 5,
            "'S'alir de la ayuda           'P'ágina siguiente       'A'nterior página");
}

void DrawHelpPage(Program& program, int page) {
    Pc& pc = program.pc;
    pc.SetColour(kRed, kBlack);
    // Blanks run from column 2 to 79, so the old page goes and both side borders stay.
    for (int row = 2; row <= 23; ++row) PrintAt(program, row, 2, std::string(78, ' '));
    // " AYUDA " fills columns 37 to 43 of the top border, so the number follows it directly at 44.
    PrintAt(program, 1, 44, std::to_string(page) + " ");
    if (page == 5) DrawBox(program, 4, 14, 73, 9);  // the picture of the calculator
    auto write = [&](const HelpLine& line) {
        pc.SetColour(line.foreground, line.background);
        PrintAt(program, line.row, line.column, line.text);
    };
    std::span<const HelpLine> lines = HelpPageLines(page);
    std::span<const HelpLine> shared = HelpPageSharedLines(page);
    // The page's own title comes first, as it stands at the top of every study page.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        write(lines[i]);
        // The shared lines hang on the first line: a page whose own list is empty would not show
        // them either.
        if (i == 0)
            for (const HelpLine& line : shared) write(line);
    }
    if (page == kOneFunctionHelpPage) {
        const std::span<const OneFunctionStudy> studies = program.studies.oneFunction;
        for (std::size_t i = 0; i < studies.size(); ++i) {
            const HelpCell cell = StudyHelpCell(i, studies.size());
            pc.SetColour(kStudyHelpColour, kBlack);
            PrintAt(program, cell.row, cell.column,
                    std::string(1, studies[i].key) + "  " + studies[i].label);
        }
    }
    // The last line written may have left another background in force; its foreground is not
    // reset.
    pc.SetBackground(kBlack);
}

}  // namespace

void ShowHelp(Program& program, int page) {
    if (page < 1 || page > kHelpPageCount) page = 1;
    SaveScreen(program, 1);
    DrawHelpFrame(program);
    DrawHelpPage(program, page);
    for (;;) {
        // Set again on each pass, so that the prompt names the page now shown.
        PromptScreen(program, "AYUDA, página " + std::to_string(page),
                     {CharKey('S', "Salir de la ayuda"), CharKey('P', "Página siguiente"),
                      CharKey('A', "Anterior página")});
        const Key key = program.pc.ReadKey();
        const std::uint8_t c = key.Upper();
        if (key.IsChar(ch::kEsc) || c == 'S') {
            RestoreScreen(program, 1);
            return;
        }
        if (c == 'P' || key.IsScan(scan::kPgDn)) {
            // From page 9 the count reaches 10 and goes back to 1, with a beep to mark the wrap.
            if (++page > kHelpPageCount) {
                page = 1;
                program.pc.Beep();
            }
        } else if (c == 'A' || key.IsScan(scan::kPgUp)) {
            if (--page < 1) {
                page = kHelpPageCount;
                program.pc.Beep();
            }
        } else {
            // Other keys wait again without a redraw.
            continue;
        }
        DrawHelpPage(program, page);
    }
}

}  // namespace curvarium
