#pragma once
// The keys of a random session, weighted towards what a student presses on each screen: function
// texts with and without errors, digits and signs in the axis fields, RETURN, ESC, arrows, the
// function keys, the study options, numbers at the study prompts, S/N answers, and ESC in the
// middle of a trace or a scan.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/program.h"
#include "platform/headless/script.h"
#include "soak/soak_random.h"

namespace curvarium::soak {

// The next few script items for a program that waits for a key; timed tells whether the wait
// has a deadline that a {WAIT} may let run out.
std::vector<ScriptItem> NextKeys(const Program& program, bool timed, SoakRandom& random);

}  // namespace curvarium::soak
