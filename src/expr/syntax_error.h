#pragma once

namespace curvarium {

struct Program;

// The "HAY UN ERROR DE SINTAXIS" box; returns with the screen as before and the status 0.
void ShowSyntaxError(Program& program);

}  // namespace curvarium
