#pragma once
// The one road of every run-time failure that a step does not handle itself.

namespace curvarium {

struct Program;

// What the trap decided; the failing step acts on it (moving on, or abandoning itself).
enum class TrapDecision {
    NextProfile,     // a graphics mode could not be set: try the next weaker profile
    NoAdapter,       // not even the last profile could be set
    PrinterFailure,  // a fault while printing: the printer failure was shown, abandon the report
    ScreenSaveOff,   // the screen-save buffers could not be allocated: go on without them
    NotDefined,      // anything else: the status is now NotDefined, skip the failed step
};

TrapDecision FailureTrap(Program& program);

}  // namespace curvarium
