#pragma once

namespace curvarium {

struct Program;

void StudyMenu(Program& program);

// What the menu does after a study, by the StudyOutcome it left: 0 beeps and offers printing,
// 2 beeps and waits for a key, 1 (abandoned) and 3 (nothing to offer) do nothing.
void HandleStudyOutcome(Program& program);

}  // namespace curvarium
