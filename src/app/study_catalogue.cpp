#include "app/study_catalogue.h"

#include "core/program.h"

namespace curvarium {

// Each study puts its procedure here when it is written, at its place in the option box.
void InstallStudies(Program& program) {
    StudyProcedures& studies = program.studies;
    studies = StudyProcedures{};
}

}  // namespace curvarium
