#include "expr/syntax_error.h"

#include "app/program.h"

namespace curvarium {

// Placeholder until the report lands.
void ShowSyntaxError(Program& program) {
    program.evalStatus = status::kOk;
}

}  // namespace curvarium
