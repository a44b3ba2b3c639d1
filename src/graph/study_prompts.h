#pragma once

#include <string>

namespace curvarium {

struct Program;

// The name of the graph screen for the keys it waits for: the study under way (its line in the
// option box, or the two functions' Cortes and Área), else the graph and its study menu.
std::string StudyScreenName(const Program& program);

void AskContinueOrMenu(Program& program);
// The keys of a walk along the curve: ← and → move, C (or ESC) ends it.
void PromptWalk(Program& program);
void CheckEscape(Program& program);
void ReadStudyNumber(Program& program, int column);
void ListActiveSlots(Program& program);

}  // namespace curvarium
