#pragma once

namespace curvarium {

struct Program;

// The calculator dialog over the current text screen.
void RunCalculator(Program& program);

}  // namespace curvarium
