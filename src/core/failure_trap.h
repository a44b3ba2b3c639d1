#pragma once
// The one road of every run-time failure that a step does not handle itself.

namespace curvarium {

struct Program;

// What the trap decided; the failing step acts on it. The trap itself only decides and keeps
// the shared state that goes with the decision (the status cell, screen saving), so that every
// layer can call it.
enum class TrapDecision {
    NextProfile,     // a graphics mode could not be set: try the next weaker profile
    NoAdapter,       // not even the last profile could be set: show the no-adapter screen
    PrinterFailure,  // a fault while printing: show the printer failure, abandon the report
    ScreenSaveOff,   // the screen-save buffers could not be allocated: go on without them
    NotDefined,      // anything else: the status is now NotDefined, skip the failed step
};

TrapDecision FailureTrap(Program& program);

}  // namespace curvarium
