#pragma once
// The menu screen's key loop.

#include "platform/pc/key.h"
#include "platform/pc/key_prompt.h"

namespace curvarium {

struct Program;

// Runs the menu screen for the rest of the program's life.
[[noreturn]] void MainKeyLoop(Program& program);
// Puts every field and parameter back to its start value and draws the menu anew.
void InitialiseData(Program& program);
// One turn of the key cycle: edits the current field or runs the command of the key, and leaves
// the cursor marked where it now stands.
void HandleMenuKey(Program& program, Key key);
// What the menu's key wait asks for: its keys, its eleven fields and the one with the cursor.
KeyPrompt MenuPrompt(const Program& program);

}  // namespace curvarium
