#pragma once

namespace curvarium {

struct Program;
struct StudyReportList;

// The list of points the last study leaves (for the report and for the sound of its pauses),
// from the study's row of the catalogue; nullptr when it leaves none.
const StudyReportList* ListOfLastStudy(const Program& program);

void PrintPrompt(Program& program);
void PrintReport(Program& program);
// Entered from the failure trap while printing: tells the user and brings the graph back.
void PrinterFailure(Program& program);

}  // namespace curvarium
