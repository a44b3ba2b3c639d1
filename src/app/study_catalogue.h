#pragma once
// The one catalogue of the studies: hands the study menu the studies of one function (keys, lines
// of the option box, titles, procedures) and the procedures of the two-function studies.

#include <span>

#include "core/study_procedures.h"

namespace curvarium {

struct Program;

// The studies of one function, in the order of the option box.
std::span<const OneFunctionStudy> OneFunctionStudies();

void InstallStudies(Program& program);

}  // namespace curvarium
