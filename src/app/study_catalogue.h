#pragma once
// The one catalogue of the studies: hands the study menu, the help page and the report the studies
// of one function (keys, lines of the option box and help page, titles, procedures, report lists)
// and the procedures of the two-function studies.

#include "core/study_procedures.h"

namespace curvarium {

struct Program;

// Every study, as start-up installs them into the program record.
StudyProcedures StudyCatalogue();

void InstallStudies(Program& program);

}  // namespace curvarium
