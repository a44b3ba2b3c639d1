#include "graph/study_menu.h"

#include <array>
#include <string>

#include "core/program.h"
#include "graph/graph_save.h"
#include "graph/readout.h"
#include "graph/report.h"
#include "graph/study_prompts.h"
#include "graph/study_table.h"
#include "platform/cp437.h"
#include "ui/graphics_mode.h"
#include "ui/help_pages.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr std::array<const char*, 22> kOptionBox = {
    "╔════════════════════════════════╗", "║                                ║",
    "║  0  menú anterior              ║", "║  1  imagen                     ║",
    "║  2  antiimagen                 ║", "║  3  raíces                     ║",
    "║  4  discontinuidades aisladas  ║", "║  5  máximos                    ║",
    "║  6  mínimos                    ║", "║  7  puntos de inflexión        ║",
    "║  8  derivada en un punto       ║", "║  9  integral definida          ║",
    "║  A  integral de línea          ║", "║  B  intervalos de crecimiento  ║",
    "║  C  intervalos de decrecimiento║", "║  D  intervalos de concavidad   ║",
    "║  E  intervalos de convexidad   ║", "║  F  función derivada           ║",
    "║  G  segunda derivada           ║", "║  H  función integral           ║",
    "║                                ║", "╚════════════════════════════════╝",
};

enum class Next { ShowLine, Entry, Leave };

const char* StudyMenuLine(float plottedCount) {
    if (plottedCount == 1) return "Menú anterior, Imprimir, otras Opciones";
    if (plottedCount == 2) return "Menú anterior, Imprimir , Cortes, áRea";
    return "Menú anterior, Imprimir ";
}

void ShowLine(Program& program) {
    StudyState& study = program.study;
    if (program.plot.graphOnScreen == 0) RestoreGraph(program);
    program.plot.graphOnScreen = 0;
    study.studyOutcome = StudyOutcome::kDone;
    PrintOnStatusRow(program, 1, Cp437(StudyMenuLine(program.plot.plottedCount)));
    study.showErrorBounds = 0;
    study.errorBoundY = 0.001f;
    float bound = static_cast<float>(program.profile.pixelStep) * program.params.xUnit;
    bound = bound / program.plane.unitSpacingX;
    study.errorBoundX = RoundForDisplay(bound);
    FlushKeys(program);
    study.studyOption.clear();
    study.studyCommand.clear();
}

// Runs a study, or stands for one that is not written yet: nothing to offer afterwards.
void RunStudy(Program& program, StudyProcedure run) {
    if (run) {
        run(program);
    } else {
        program.study.studyOutcome = StudyOutcome::kNoResult;
    }
}

void RunOneFunctionStudy(Program& program, const OneFunctionStudy& chosen) {
    StudyState& study = program.study;
    const StudyProcedure run = program.studies.oneFunction[static_cast<std::size_t>(chosen.index)];
    RestoreGraph(program);  // removes the box
    study.showErrorBounds = 0;
    study.errorBoundY = 0.001f;
    program.pc.Locate(1, 1);
    if (run && chosen.title) PrintText(program, chosen.title);
    study.arcLengthMode = chosen.key == 'A';
    RunStudy(program, run);
    study.arcLengthMode = false;
    HandleStudyOutcome(program);
}

Next OptionBox(Program& program) {
    Pc& pc = program.pc;
    for (std::size_t i = 0; i < kOptionBox.size(); ++i)
        PrintAt(program, static_cast<int>(i) + 1, 1, kOptionBox[i]);
    ListActiveSlots(program);
    PrintOnStatusRow(program, 1, Cp437("Pulsar el número de la opción escogida  "));
    FlushKeys(program);
    program.study.studyOption.clear();
    for (;;) {
        const Key key = pc.ReadKey();
        if (key.extended) continue;
        const auto c = static_cast<char>(key.Upper());
        if (c == '0' || c == static_cast<char>(ch::kEsc)) return Next::Entry;
        if (const OneFunctionStudy* chosen = FindOneFunctionStudy(c)) {
            program.study.studyOption = std::string(1, c);
            RunOneFunctionStudy(program, *chosen);
            return Next::ShowLine;
        }
    }
}

// The help pages are text screens: the graph is left, and restored at the next showing.
void Help(Program& program) {
    Pc& pc = program.pc;
    pc.SetGraphicsMode(mode::kCga640);
    pc.SetTextMode();
    const float count = program.plot.plottedCount;
    ShowHelp(program, count == 1 ? 6 : count == 2 ? 7 : 8);
    SetGraphicsMode(program);
}

// Reads keys on the study-menu line until one is acted upon.
Next ReadCommand(Program& program) {
    StudyState& study = program.study;
    const float count = program.plot.plottedCount;
    for (;;) {
        const Key key = program.pc.ReadKey();
        const auto c = static_cast<char>(key.Upper());
        study.studyCommand = key.extended ? std::string() : std::string(1, c);
        if (key.IsScan(scan::kF1)) {
            Help(program);
            return Next::Entry;
        }
        if (key.extended) continue;
        if (c == 'M') return Next::Leave;
        if (c == 'I') {
            RestoreGraph(program);
            PrintReport(program);
            return Next::ShowLine;
        }
        if (c == 'O' && count == 1) return OptionBox(program);
        if (c == 'R' && count == 2) {
            RunStudy(program, program.studies.area);
            HandleStudyOutcome(program);
            return Next::ShowLine;
        }
        if (c == 'C' && count == 2) {
            RunStudy(program, program.studies.intersection);
            return Next::ShowLine;
        }
    }
}

}  // namespace

void HandleStudyOutcome(Program& program) {
    switch (program.study.studyOutcome) {
        case StudyOutcome::kDone:
            program.pc.Beep();
            PrintPrompt(program);
            break;
        case StudyOutcome::kMessageToRead:
            program.pc.Beep();
            WaitKey(program);
            break;
        case StudyOutcome::kBackToMenu:
        case StudyOutcome::kNoResult:
            break;
    }
}

void StudyMenu(Program& program) {
    Next next = Next::Entry;
    for (;;) {
        if (next == Next::Entry)
            program.study.yRange = program.params.yUpper - program.params.yLower;
        ShowLine(program);
        next = ReadCommand(program);
        if (next == Next::Leave) return;
    }
}

}  // namespace curvarium
