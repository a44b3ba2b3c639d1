#include "app/study_catalogue.h"

#include "core/program.h"
#include "pair/area_between.h"
#include "pair/intersections.h"
#include "study/derivative_at_point.h"
#include "study/derivative_graph.h"
#include "study/image_of_point.h"
#include "study/integral.h"
#include "study/integral_function.h"
#include "study/intervals.h"
#include "study/inverse_images.h"
#include "study/scan.h"

namespace curvarium {

namespace {

struct CatalogueEntry {
    char key;  // its key in the option box (graph/study_table.cpp)
    StudyProcedure run;
};

// The studies of one function by their option key; several keys share a procedure that tells
// them apart by the option chosen.
constexpr CatalogueEntry kOneFunctionStudies[] = {
    {'1', ImageOfPoint},
    {'2', InverseImages},
    {'3', Scan},
    {'4', Scan},
    {'5', Scan},
    {'6', Scan},
    {'7', Scan},
    {'8', DerivativeAtPoint},
    {'9', Integral},
    {'A', Integral},
    {'B', Intervals},
    {'C', Intervals},
    {'D', Intervals},
    {'E', Intervals},
    {'F', DerivativeGraph},
    {'G', DerivativeGraph},
    {'H', IntegralFunction},
};

}  // namespace

void InstallStudies(Program& program) {
    StudyProcedures& studies = program.studies;
    studies = StudyProcedures{};
    for (const CatalogueEntry& entry : kOneFunctionStudies)
        studies.OneFunction(entry.key) = entry.run;
    studies.intersection = FindIntersections;  // C with two functions
    studies.area = AreaBetweenFunctions;       // R with two functions
}

}  // namespace curvarium
