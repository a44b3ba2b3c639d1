#include "expr/compiler.h"

#include "app/program.h"

namespace curvarium {

// Placeholder until the compiler lands: every text is a syntax error.
void CompileExpression(Program& program, std::string /*text*/) {
    program.evalStatus = status::kBadTokenSequence;
}

}  // namespace curvarium
