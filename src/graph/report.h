#pragma once

namespace curvarium {

struct Program;

void PrintPrompt(Program& program);
void PrintReport(Program& program);
// Entered from the failure trap while printing: tells the user and brings the graph back.
void PrinterFailure(Program& program);

}  // namespace curvarium
