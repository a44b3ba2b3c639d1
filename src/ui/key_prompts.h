#pragma once
// The program's descriptions of its key waits (platform/pc/key_prompt.h): the keys each screen
// acts on, named as the screen names them, and the pieces the screens share.

#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/key_prompt.h"

namespace curvarium {

struct Program;

// A character key, shown as its upper-case letter or digit.
PromptKey CharKey(char c, std::string_view label);
PromptKey ReturnKey(std::string_view label);
PromptKey EscKey(std::string_view label);
// An extended key (F1, the arrows) under the name its cap bears.
PromptKey ScanKey(std::uint8_t scanCode, std::string_view cap, std::string_view label);
// The four arrows, ← ↑ ↓ → without labels; LeftRightKeys only ← and →.
std::vector<PromptKey> ArrowKeys();
std::vector<PromptKey> LeftRightKeys();

// Describes the next wait of a screen of its own.
void PromptScreen(Program& program, std::string_view screen, std::vector<PromptKey> keys);
// A box or question over the screen that stands: the screen and its fields stay as they were
// described, the question and the keys are the box's.
void PromptBox(Program& program, std::string_view question, std::vector<PromptKey> keys);
// The same screen with other keys (the question and the result stay when the prompt is still
// the current wait's own, and go when it belonged to an earlier wait).
void PromptKeys(Program& program, std::vector<PromptKey> keys, bool typing = false);

// The screen's text row as UTF-8 words (frames and blanks at its ends left out).
std::string ScreenRowText(const Program& program, int row);

}  // namespace curvarium
