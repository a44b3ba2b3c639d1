#pragma once
// The text cells of the screen as UTF-8 text: what tests and the script driver compare.

#include <string>

namespace curvarium {

class Pc;

// The text cells of the screen as UTF-8 lines, trailing blanks cut.
std::string TextShot(const Pc& pc);

}  // namespace curvarium
