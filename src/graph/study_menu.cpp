/*
 * Drives the menu below a plotted graph as a loop: show the line, read one command, act on it.
 * Handlers return a Next value that tells StudyMenu whether to show the line again, to recompute
 * the y range first, or to leave. Studies report back through study.studyOutcome, which
 * HandleStudyOutcome turns into an offer to print, a wait for a key or nothing. ShowLine resets
 * the shared study state before each command, so whatever needs the last option or command must
 * run before the line is shown again.
 */
#include "graph/study_menu.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "graph/audio_play.h"
#include "graph/graph_save.h"
#include "graph/readout.h"
#include "graph/report.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "ui/graphics_mode.h"
#include "ui/help_pages.h"
#include "ui/key_prompts.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

// ShowLine and Entry both show the line again; Entry also has StudyMenu recompute yRange.
enum class Next { ShowLine, Entry, Leave };

// The capital in each word is the key ReadCommand accepts, hence áRea for R. Any count other than
// 1 or 2 offers no study.
const char* StudyMenuLine(float plottedCount) {
    if (plottedCount == 1) return "Menú anterior, Imprimir, otras Opciones";
    if (plottedCount == 2) return "Menú anterior, Imprimir , Cortes, áRea";
    return "Menú anterior, Imprimir ";
}

void ShowLine(Program& program) {
    StudyState& study = program.study;
    // A nonzero flag saves one redraw only: it is cleared right away, so the next showing restores
    // the graph unless something sets it again.
    if (program.plot.graphOnScreen == 0) RestoreGraph(program);
    program.plot.graphOnScreen = 0;
    study.studyOutcome = StudyOutcome::kDone;
    PrintOnStatusRow(program, 1, Cp437(StudyMenuLine(program.plot.plottedCount)));
    study.showErrorBounds = 0;
    study.errorBoundY = kFirstErrorBoundY;
    // The x error bound is one pixel step expressed in x units. With pixelStep 2, xUnit 1 and
    // unitSpacingX 40 it is 2 * 1 / 40 = 0.05 before rounding.
    float bound = static_cast<float>(program.profile.pixelStep) * program.params.xUnit;
    bound = bound / program.plane.unitSpacingX;
    study.errorBoundX = RoundForDisplay(bound);
    // Keys typed ahead during a study or a report must not be taken as menu commands.
    FlushKeys(program);
    study.studyOption.clear();
    study.studyCommand.clear();
}

// Runs a study, or stands for one that is not written yet: nothing to offer afterwards.
void RunStudy(Program& program, StudyProcedure run) {
    if (run) {
        run(program);
    } else {
        // ShowLine left kDone in place, which would make HandleStudyOutcome beep and offer to
        // print a study that never ran.
        program.study.studyOutcome = StudyOutcome::kNoResult;
    }
}

void RunOneFunctionStudy(Program& program, const OneFunctionStudy& chosen) {
    StudyState& study = program.study;
    const StudyProcedure run = chosen.run;
    RestoreGraph(program);  // removes the box
    study.showErrorBounds = 0;
    study.errorBoundY = kFirstErrorBoundY;
    program.pc.Locate(1, 1);
    if (run && chosen.title) PrintText(program, chosen.title);
    // The flag holds only while the procedure runs, so a later study does not inherit it. The
    // outcome is handled after it has been cleared.
    study.arcLengthMode = chosen.arcLength;
    RunStudy(program, run);
    study.arcLengthMode = false;
    HandleStudyOutcome(program);
}

Next OptionBox(Program& program) {
    Pc& pc = program.pc;
    const std::vector<std::string> box = OptionBoxLines(program);
    for (std::size_t i = 0; i < box.size(); ++i)
        PrintAt(program, static_cast<int>(i) + 1, 1, box[i]);
    ListActiveSlots(program);
    PrintOnStatusRow(program, 1, Cp437("Pulsar el número de la opción escogida  "));
    FlushKeys(program);
    program.study.studyOption.clear();
    std::vector<PromptKey> keys = {CharKey('0', "menú anterior")};
    for (const OneFunctionStudy& study : program.studies.oneFunction)
        keys.push_back(CharKey(study.key, study.label));
    PromptScreen(program, "Opciones de estudio", {});
    PromptBox(program, "Pulsar el número de la opción escogida", keys);
    // The finished description is kept and set again before each read, so a key that is not an
    // option leads to another wait with the same prompt.
    const KeyPrompt asking = pc.keyPrompt();
    for (;;) {
        pc.SetKeyPrompt(asking);
        const Key key = pc.ReadKey();
        if (key.extended) continue;
        const auto c = static_cast<char>(key.Upper());
        // The box is still on the screen here; the graph comes back over it when ShowLine finds
        // graphOnScreen at 0.
        if (c == '0' || c == static_cast<char>(ch::kEsc)) return Next::Entry;
        if (const OneFunctionStudy* chosen = program.studies.Find(c)) {
            // Must be set before the run: StudyScreenName and ListOfLastStudy look the study up by
            // this key, and the print offer after the study still needs it.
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
    // Help page 6 goes with one plotted function, 7 with two, and 8 with any other count.
    ShowHelp(program, count == 1 ? 6 : count == 2 ? 7 : 8);
    SetGraphicsMode(program);
}

// Reads keys on the study-menu line until one is acted upon.
Next ReadCommand(Program& program) {
    StudyState& study = program.study;
    const float count = program.plot.plottedCount;
    std::vector<PromptKey> keys = {CharKey('M', "Menú anterior"), CharKey('I', "Imprimir")};
    if (count == 1) keys.push_back(CharKey('O', "otras Opciones"));
    if (count == 2) {
        keys.push_back(CharKey('C', "Cortes"));
        keys.push_back(CharKey('R', "áRea"));
    }
    keys.push_back(ScanKey(scan::kF1, "F1", "Ayuda"));
    for (;;) {
        PromptScreen(program, "Gráfica", keys);
        const Key key = program.pc.ReadKey();
        const auto c = static_cast<char>(key.Upper());
        // Stored before the key is acted upon, because StudyScreenName and ListOfLastStudy
        // recognise a two-function study by this letter. An extended key leaves it empty.
        study.studyCommand = key.extended ? std::string() : std::string(1, c);
        if (IsListenKey(program, key)) {
            ListenToGraph(program);
            continue;
        }
        if (key.IsScan(scan::kF1)) {
            Help(program);
            return Next::Entry;
        }
        if (key.extended) continue;
        if (c == 'M') return Next::Leave;
        if (c == 'I') {
            // With studyOption cleared by ShowLine and studyCommand now "I", ListOfLastStudy
            // returns nullptr, so this report has no list of points. The list is printed from
            // PrintPrompt, while the study's option or command is still set.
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

std::vector<std::string> OptionBoxLines(const Program& program) {
    constexpr std::size_t kWidth = 32;
    std::string rule;
    for (std::size_t i = 0; i < kWidth; ++i) rule += "═";
    auto line = [&](char key, std::string_view label) {
        std::string text = key ? std::string("  ") + key + "  " + std::string(label) : "";
        // Padding counts characters, not bytes, since ú takes two bytes in UTF-8. "  0  menú
        // anterior" has 18 characters and gets 14 blanks. The min keeps the unsigned subtraction
        // from wrapping when a label is too long; such a row gets no blanks and sticks out of the
        // frame.
        const std::size_t characters = Utf8Length(text);
        return "║" + text + std::string(kWidth - std::min(characters, kWidth), ' ') + "║";
    };
    std::vector<std::string> lines = {"╔" + rule + "╗", line(0, ""), line('0', "menú anterior")};
    for (const OneFunctionStudy& study : program.studies.oneFunction)
        lines.push_back(line(study.key, study.label));
    lines.push_back(line(0, ""));
    lines.push_back("╚" + rule + "╝");
    return lines;
}

void HandleStudyOutcome(Program& program) {
    switch (program.study.studyOutcome) {
        case StudyOutcome::kDone:
            program.pc.Beep();
            // PrintPrompt sets the outcome to kBackToMenu when it ends, so kDone does not survive
            // this call.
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
        // True on the first pass and after help or a cancelled option box. Limits of -3 and 5 give
        // a range of 8; after a study or a report the stored range is kept.
        if (next == Next::Entry)
            program.study.yRange = program.params.yUpper - program.params.yLower;
        ShowLine(program);
        next = ReadCommand(program);
        if (next == Next::Leave) return;
    }
}

}  // namespace curvarium
