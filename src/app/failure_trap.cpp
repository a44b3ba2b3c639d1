#include "app/failure_trap.h"

#include "app/program.h"
#include "app/startup.h"
#include "graph/report.h"

namespace curvarium {

TrapDecision FailureTrap(Program& program) {
    // While a profile is being set, every failure is a failure to set that mode.
    const std::string& mode = program.profile.modeName;
    if (mode == "VGA" || mode == "EGA" || mode == "CGA1") return TrapDecision::NextProfile;
    if (mode == "CGA2") ShowNoAdapterScreen(program);

    if (program.evalStatus == status::kPrintingGuard) {
        PrinterFailure(program);
        return TrapDecision::PrinterFailure;
    }
    if (program.evalStatus == status::kAllocationGuard) {
        program.options.screenSaveEnabled = false;
        return TrapDecision::ScreenSaveOff;
    }
    program.evalStatus = status::kNotDefined;
    return TrapDecision::NotDefined;
}

}  // namespace curvarium
