#pragma once
// Option 8 of the study menu: the derivative at a typed x, with the vertical line to the X axis
// and the short tangent through the point; the arrows walk along the curve a column at a time.

namespace curvarium {

struct Program;

void DerivativeAtPoint(Program& program);

}  // namespace curvarium
