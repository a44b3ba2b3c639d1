#pragma once

namespace curvarium {

struct Program;

void StudyMenu(Program& program);

}  // namespace curvarium
