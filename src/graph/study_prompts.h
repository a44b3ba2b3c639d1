/*
 * Declares the prompts and the slot listing that the studies share.
 */
#pragma once

namespace curvarium {

struct Program;

void AskContinueOrMenu(Program& program);
void CheckEscape(Program& program);
void ReadStudyNumber(Program& program, int column);
void ListActiveSlots(Program& program);

}  // namespace curvarium
