/*
 * Builds the descriptions of keys and hands them, as one KeyPrompt, to program.pc before a wait.
 * The prompt held there is the shared state: PromptScreen replaces it whole, while PromptBox and
 * PromptKeys copy it, change some parts and set it again. ScreenRowText works the other way,
 * turning what is already on the screen into words.
 */
#include "ui/key_prompts.h"

#include "core/program.h"
#include "platform/pc/cp437.h"

namespace curvarium {

PromptKey CharKey(char c, std::string_view label) {
    // Folds just a to z: 's' gives 'S' both as key and as cap, while '1' stays as it is.
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return {Key::Char(static_cast<std::uint8_t>(upper)), std::string(1, upper), std::string(label)};
}

PromptKey ReturnKey(std::string_view label) {
    return {Key::Char(ch::kReturn), "RETURN", std::string(label)};
}

PromptKey EscKey(std::string_view label) {
    return {Key::Char(ch::kEsc), "ESC", std::string(label)};
}

PromptKey ScanKey(std::uint8_t scanCode, std::string_view cap, std::string_view label) {
    return {Key::Scan(scanCode), std::string(cap), std::string(label)};
}

std::vector<PromptKey> ArrowKeys() {
    return {ScanKey(scan::kLeft, "←", ""), ScanKey(scan::kUp, "↑", ""),
            ScanKey(scan::kDown, "↓", ""), ScanKey(scan::kRight, "→", "")};
}

std::vector<PromptKey> LeftRightKeys() {
    return {ScanKey(scan::kLeft, "←", ""), ScanKey(scan::kRight, "→", "")};
}

void PromptScreen(Program& program, std::string_view screen, std::vector<PromptKey> keys) {
    KeyPrompt prompt;
    prompt.screen = std::string(screen);
    prompt.keys = std::move(keys);
    program.pc.SetKeyPrompt(std::move(prompt));
}

void PromptBox(Program& program, std::string_view question, std::vector<PromptKey> keys) {
    KeyPrompt prompt = program.pc.keyPrompt();
    prompt.question = std::string(question);
    prompt.keys = std::move(keys);
    // The copied prompt may come from a line being typed, so typing and the old result are cleared
    // here.
    prompt.typing = false;
    prompt.result.clear();
    program.pc.SetKeyPrompt(std::move(prompt));
}

void PromptKeys(Program& program, std::vector<PromptKey> keys, bool typing) {
    KeyPrompt prompt = program.pc.keyPrompt();
    // Keys may change during one wait, and then its question still holds; from an earlier wait it
    // would be stale. Screen and fields carry over in both cases.
    if (!program.pc.keyPromptFresh()) {
        prompt.question.clear();
        prompt.result.clear();
    }
    prompt.keys = std::move(keys);
    prompt.typing = typing;
    program.pc.SetKeyPrompt(std::move(prompt));
}

std::string ScreenRowText(const Program& program, int row) {
    const Pc& pc = program.pc;
    // Kept as one code page byte per column until the ends are trimmed, as UTF-8 may need several
    // bytes for a character.
    std::string cells;
    for (int column = 1; column <= pc.text().columns(); ++column) {
        const std::uint8_t c = pc.ReadCell(row, column);
        // The frames' pieces (code page 437's box drawing) are not words.
        cells += static_cast<char>((c >= 0xB3 && c <= 0xDA) ? ' ' : c);
    }
    const std::size_t first = cells.find_first_not_of(' ');
    // A row of blanks or frame pieces ends here, before npos could reach substr as a start
    // position.
    if (first == std::string::npos) return "";
    // For "│ Salir │" the borders become blanks, first is 2 and last is 6, so 5 characters are
    // kept. Frame pieces between words stay as blanks.
    return Utf8FromCp437(cells.substr(first, cells.find_last_not_of(' ') - first + 1));
}

}  // namespace curvarium
