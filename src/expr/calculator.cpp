#include "expr/calculator.h"

#include "app/program.h"

namespace curvarium {

// Placeholder until the calculator lands.
void RunCalculator(Program& /*program*/) {}

}  // namespace curvarium
