/*
 * Checks which decision FailureTrap takes from the profile trial in progress and evalStatus, and
 * what it leaves in the program. A trial is considered first; only without one does the status
 * decide. Each case gets a fresh Rig, so a changed status or option does not carry over into the
 * next.
 */
#include <gtest/gtest.h>

#include "core/failure_trap.h"
#include "test_support.h"

namespace curvarium {
namespace {

using curvarium::testing::Rig;

struct TrapCase {
    ProfileTrial trial;
    float status;
    TrapDecision decision;
    // Not compared for PrinterFailure, so the 0 in that row of the table has no effect.
    float statusAfter;
    bool screenSaveAfter;
};

void PrintTo(const TrapCase& c, std::ostream* os) {
    *os << "trial " << static_cast<int>(c.trial) << " status " << c.status;
}

class FailureTrapOrder : public ::testing::TestWithParam<TrapCase> {};

TEST_P(FailureTrapOrder, DecidesInTheFixedOrder) {
    const TrapCase& c = GetParam();
    Rig rig("x");  // the printer failure box waits for a key
    rig.program.profile.profileBeingSet = c.trial;
    rig.program.evalStatus = c.status;
    EXPECT_EQ(FailureTrap(rig.program), c.decision);
    if (c.decision != TrapDecision::PrinterFailure) {
        EXPECT_EQ(rig.program.evalStatus, c.statusAfter);
    }
    // Screen saving stays on except after ScreenSaveOff, which also keeps kAllocationGuard as the
    // status.
    EXPECT_EQ(rig.program.options.screenSaveEnabled, c.screenSaveAfter);
}

// Without a trial, the two guard statuses have their own decisions and the other three listed end
// as NotDefined. kOk is among them, so a failure with no evaluation marked is treated the same
// way.
INSTANTIATE_TEST_SUITE_P(Decisions, FailureTrapOrder,
                         ::testing::Values(
                             // A profile being set wins over any status.
                             TrapCase{ProfileTrial::kWeakerLeft, status::kPrintingGuard,
                                      TrapDecision::NextProfile, status::kPrintingGuard, true},
                             TrapCase{ProfileTrial::kWeakerLeft, status::kAllocationGuard,
                                      TrapDecision::NextProfile, status::kAllocationGuard, true},
                             TrapCase{ProfileTrial::kWeakerLeft, status::kEvaluating,
                                      TrapDecision::NextProfile, status::kEvaluating, true},
                             TrapCase{ProfileTrial::kNone, status::kPrintingGuard,
                                      TrapDecision::PrinterFailure, 0, true},
                             TrapCase{ProfileTrial::kNone, status::kAllocationGuard,
                                      TrapDecision::ScreenSaveOff, status::kAllocationGuard, false},
                             TrapCase{ProfileTrial::kNone, status::kEvaluating,
                                      TrapDecision::NotDefined, status::kNotDefined, true},
                             TrapCase{ProfileTrial::kNone, status::kOk, TrapDecision::NotDefined,
                                      status::kNotDefined, true},
                             TrapCase{ProfileTrial::kNone, status::kNotDefined,
                                      TrapDecision::NotDefined, status::kNotDefined, true}));

// On the last trial the answer is NoAdapter instead of NextProfile. The trial still outranks
// kPrintingGuard, so no printer failure box opens and the Rig is given no key.
TEST(FailureTrap, LastProfileMeansNoAdapter) {
    Rig rig;
    rig.program.profile.profileBeingSet = ProfileTrial::kLast;
    rig.program.evalStatus = status::kPrintingGuard;
    EXPECT_EQ(FailureTrap(rig.program), TrapDecision::NoAdapter);
    EXPECT_EQ(rig.program.evalStatus, status::kPrintingGuard);
}

}  // namespace
}  // namespace curvarium
