#pragma once

#include <string>
#include <vector>

namespace curvarium {

struct Program;

void StudyMenu(Program& program);

// What the menu does after a study, by the StudyOutcome it left: kDone beeps and offers printing,
// kMessageToRead beeps and waits for a key, kBackToMenu (abandoned) and kNoResult (nothing to
// offer) do nothing.
void HandleStudyOutcome(Program& program);

// The option box, one UTF-8 string a row from the top of the screen: a line for "back", one for
// each study of the catalogue, a blank line above and below them, in a double frame 32
// characters wide.
std::vector<std::string> OptionBoxLines(const Program& program);

}  // namespace curvarium
