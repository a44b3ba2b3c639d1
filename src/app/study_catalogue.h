#pragma once
// Hands the study menu the procedures of the studies of one and two functions.

namespace curvarium {

struct Program;

void InstallStudies(Program& program);

}  // namespace curvarium
