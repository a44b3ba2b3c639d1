/*
 * Holds the prompts that studies share while they run: continuing or abandoning, walking along a
 * curve, typing a number. The user's decision goes into study.studyOutcome, and callers test it
 * for kBackToMenu after each call that may ask. Key descriptions are headed by StudyScreenName,
 * which relies on the option and command the study menu stored.
 */
#include "graph/study_prompts.h"

#include <string>

#include "core/program.h"
#include "graph/graph_save.h"
#include "graph/readout.h"
#include "platform/pc/cp437.h"
#include "ui/key_prompts.h"
#include "ui/line_editor.h"
#include "ui/parameter_input.h"
#include "ui/text_kit.h"

namespace curvarium {

std::string StudyScreenName(const Program& program) {
    const StudyState& study = program.study;
    // The option is tried first; when it is empty or not in the catalogue, the command letter
    // decides.
    if (study.studyOption.size() == 1)
        if (const OneFunctionStudy* chosen = program.studies.Find(study.studyOption[0]))
            return chosen->label;
    if (study.studyCommand == "C") return "Cortes";
    if (study.studyCommand == "R") return "Área";
    return "Gráfica";
}

void AskContinueOrMenu(Program& program) {
    Pc& pc = program.pc;
    const int column = program.profile.promptColumn - 1;
    pc.Beep();
    PrintOnStatusRow(program, column, Cp437("|Continúa Menú"));
    // Set before the wait, so C only has to leave the loop; M alone changes it.
    program.study.studyOutcome = StudyOutcome::kDone;
    for (;;) {
        PromptScreen(program, StudyScreenName(program),
                     {CharKey('C', "Continúa"), CharKey('M', "Menú")});
        const std::uint8_t c = pc.ReadKey().Upper();
        if (c == 'C') break;
        if (c == 'M') {
            program.study.studyOutcome = StudyOutcome::kBackToMenu;
            break;
        }
    }
    // Fifteen blanks cover the 14 characters of the prompt and one cell more.
    PrintOnStatusRow(program, column, std::string(15, ' '));
}

void PromptWalk(Program& program) {
    std::vector<PromptKey> keys = LeftRightKeys();
    keys.push_back(CharKey('C', "Continuar"));
    PromptScreen(program, StudyScreenName(program), std::move(keys));
}

void CheckEscape(Program& program) {
    auto key = program.pc.PollKey();
    // Without ESC the outcome stays as it was, so a loop can call this at every column.
    if (key && key->IsChar(ch::kEsc)) AskContinueOrMenu(program);
}

void ReadStudyNumber(Program& program, int column) {
    LineEditor& editor = program.editor;
    editor.row = program.profile.textRows;
    editor.firstColumn = static_cast<float>(column);
    editor.column = static_cast<float>(column);
    // The field runs from column to column + 8: a start of 20 ends at 28.
    editor.lastColumn = static_cast<float>(column + 8);
    editor.buffer.clear();
    editor.cursorStyle = 0;
    editor.restorePicture = RestoreGraph;
    // The question stands on the status row, left of the number.
    PromptScreen(program, StudyScreenName(program), {});
    KeyPrompt prompt = program.pc.keyPrompt();
    // The question is read back from the screen, so the caller must have printed it before this
    // call.
    prompt.question = ScreenRowText(program, program.profile.textRows);
    program.pc.SetKeyPrompt(std::move(prompt));
    const EditEnd end = EditLine(program);
    program.study.studyOutcome =
        end == EditEnd::kEscape ? StudyOutcome::kBackToMenu : StudyOutcome::kDone;
    // The number is converted even after ESC, so callers must look at the outcome before using it.
    program.study.studyNumber = ReadNumber(editor.buffer);
    ClearStatusLine(program);
}

void ListActiveSlots(Program& program) {
    std::size_t k = 0;
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        if (program.params.fieldText[static_cast<std::size_t>(slot)].empty()) continue;
        // Filling starts at index 1, in slot order: if only slots 2 and 3 have text,
        // activeSlots[1] is 2 and activeSlots[2] is 3. Entries past the last one found keep their
        // old values.
        ++k;
        program.study.activeSlots[k] = static_cast<std::int16_t>(slot);
    }
}

}  // namespace curvarium
