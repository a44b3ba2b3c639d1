#include "core/failure_trap.h"

#include "core/program.h"

namespace curvarium {

TrapDecision FailureTrap(Program& program) {
    // While a profile is being set, every failure is a failure to set that mode.
    const std::string& mode = program.profile.modeName;
    if (mode == "VGA" || mode == "EGA" || mode == "CGA1") return TrapDecision::NextProfile;
    if (mode == "CGA2") return TrapDecision::NoAdapter;

    if (program.evalStatus == status::kPrintingGuard) return TrapDecision::PrinterFailure;
    if (program.evalStatus == status::kAllocationGuard) {
        program.options.screenSaveEnabled = false;
        return TrapDecision::ScreenSaveOff;
    }
    program.evalStatus = status::kNotDefined;
    return TrapDecision::NotDefined;
}

}  // namespace curvarium
