#include <gtest/gtest.h>

#include "core/failure_trap.h"
#include "test_support.h"

namespace curvarium {
namespace {

using curvarium::testing::Rig;

struct TrapCase {
    const char* modeName;
    float status;
    TrapDecision decision;
    float statusAfter;
    bool screenSaveAfter;
};

void PrintTo(const TrapCase& c, std::ostream* os) {
    *os << "'" << c.modeName << "' status " << c.status;
}

class FailureTrapOrder : public ::testing::TestWithParam<TrapCase> {};

TEST_P(FailureTrapOrder, DecidesInTheFixedOrder) {
    const TrapCase& c = GetParam();
    Rig rig("x");  // the printer failure box waits for a key
    rig.program.profile.modeName = c.modeName;
    rig.program.evalStatus = c.status;
    EXPECT_EQ(FailureTrap(rig.program), c.decision);
    if (c.decision != TrapDecision::PrinterFailure) {
        EXPECT_EQ(rig.program.evalStatus, c.statusAfter);
    }
    EXPECT_EQ(rig.program.options.screenSaveEnabled, c.screenSaveAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, FailureTrapOrder,
    ::testing::Values(
        // A profile being set wins over any status.
        TrapCase{"VGA", status::kPrintingGuard, TrapDecision::NextProfile, status::kPrintingGuard,
                 true},
        TrapCase{"EGA", status::kAllocationGuard, TrapDecision::NextProfile,
                 status::kAllocationGuard, true},
        TrapCase{"CGA1", status::kEvaluating, TrapDecision::NextProfile, status::kEvaluating, true},
        TrapCase{"", status::kPrintingGuard, TrapDecision::PrinterFailure, 0, true},
        TrapCase{"", status::kAllocationGuard, TrapDecision::ScreenSaveOff,
                 status::kAllocationGuard, false},
        TrapCase{"", status::kEvaluating, TrapDecision::NotDefined, status::kNotDefined, true},
        TrapCase{"", status::kOk, TrapDecision::NotDefined, status::kNotDefined, true},
        TrapCase{"", status::kNotDefined, TrapDecision::NotDefined, status::kNotDefined, true}));

TEST(FailureTrap, LastProfileMeansNoAdapter) {
    Rig rig;
    rig.program.profile.modeName = "CGA2";
    rig.program.evalStatus = status::kPrintingGuard;
    EXPECT_EQ(FailureTrap(rig.program), TrapDecision::NoAdapter);
    EXPECT_EQ(rig.program.evalStatus, status::kPrintingGuard);
}

}  // namespace
}  // namespace curvarium
