#pragma once
// The small text-mode pieces that every box, question and prompt of the program is made from.

#include <string>
#include <string_view>

namespace curvarium {

struct Program;

// Writes UTF-8 source text at (row, column) in the current colours, without a new line.
void PrintAt(Program& program, int row, int column, std::string_view utf8);
// Writes UTF-8 source text at the cursor, optionally followed by a new line.
void PrintText(Program& program, std::string_view utf8, bool newLine = false);

// count copies of a UTF-8 text (a line of frame characters, say).
std::string Repeat(std::string_view utf8, int count);
// count blanks, to write over what stood on a row (none for a count below one).
std::string Blanks(int count);

void DrawBox(Program& program, int column, int row, int width, int height);
// A single-line frame round the whole 80x25 text screen in the current colours, the inside
// blanked; the last row is written without a new line, so the screen does not scroll.
void DrawScreenFrame(Program& program);
// A message box whose first line is a blinking red "STOP !!!" at (stopRow, 37); leaves black on
// cyan in force for the message.
void DrawStopBox(Program& program, int column, int row, int width, int height, int stopRow);
void DrawYesNoChoice(Program& program);
// True for yes (RETURN or S), false for no (ESC or N); other keys are ignored.
bool ReadYesNo(Program& program);
// The question box over the menu screen: two lines of question (UTF-8, each at its column) and
// the yes-or-no choice. On no the screen comes back as it was and the keys typed ahead are
// dropped; true for yes, with the box still on the screen.
bool AskInBox(Program& program, std::string_view firstLine, int firstColumn,
              std::string_view secondLine, int secondColumn);
// Waits for a key pressed after the call, then discards every waiting key.
void WaitKey(Program& program);
void FlushKeys(Program& program);
void ClearStatusLine(Program& program);
void ClearPromptLines(Program& program);
void SaveScreen(Program& program, int copy);
void RestoreScreen(Program& program, int copy);

}  // namespace curvarium
