#include "core/failure_trap.h"

#include "core/program.h"

namespace curvarium {

TrapDecision FailureTrap(Program& program) {
    // While a profile is being set, every failure is a failure to set that mode.
    switch (program.profile.profileBeingSet) {
        case ProfileTrial::kWeakerLeft:
            return TrapDecision::NextProfile;
        case ProfileTrial::kLast:
            return TrapDecision::NoAdapter;
        case ProfileTrial::kNone:
            break;
    }

    if (program.evalStatus == status::kPrintingGuard) return TrapDecision::PrinterFailure;
    if (program.evalStatus == status::kAllocationGuard) {
        program.options.screenSaveEnabled = false;
        return TrapDecision::ScreenSaveOff;
    }
    program.evalStatus = status::kNotDefined;
    return TrapDecision::NotDefined;
}

}  // namespace curvarium
