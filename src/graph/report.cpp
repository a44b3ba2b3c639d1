#include "graph/report.h"

#include "app/program.h"

namespace curvarium {

// Placeholders until the report lands.
void PrintPrompt(Program& program) {
    program.study.studyOutcome = 1;
}
void PrintReport(Program& /*program*/) {}
void PrinterFailure(Program& program) {
    program.evalStatus = status::kOk;
}

}  // namespace curvarium
