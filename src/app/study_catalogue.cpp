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

// What the report lists after the studies that mark points in the column flags.
constexpr StudyReportList kInverseList{"Antiimágenes de:", 'G', false};
constexpr StudyReportList kRootList{"Raíces:", 'A', false};
constexpr StudyReportList kDiscontinuityList{"Discontinuidades aisladas:", 'N', false};
constexpr StudyReportList kMaximumList{"Máximos:", 'X', true};
constexpr StudyReportList kMinimumList{"Mínimos:", 'I', true};
constexpr StudyReportList kInflectionList{"Puntos de inflexión:", 'F', true};
constexpr StudyReportList kIntersectionList{"Puntos de corte:", 'C', true};

// The studies of one function, in the order of the option box and of the help page. Adding one
// is one row here: its key, its line in the box and on the help page, the title printed before
// it runs (nullptr if it prints its own), its procedure, what the report lists after it, and the
// arc length's flag; several keys share a procedure that tells them apart by the option chosen.
constexpr OneFunctionStudy kOneFunctionStudies[] = {
    {'1', "imagen", nullptr, ImageOfPoint},
    {'2', "antiimagen", nullptr, InverseImages, &kInverseList},
    {'3', "raíces", "Raíces", Scan, &kRootList},
    {'4', "discontinuidades aisladas", "Discontinuidades aisladas", Scan, &kDiscontinuityList},
    {'5', "máximos", "Máximos", Scan, &kMaximumList},
    {'6', "mínimos", "Mínimos", Scan, &kMinimumList},
    {'7', "puntos de inflexión", "Puntos de inflexión", Scan, &kInflectionList},
    {'8', "derivada en un punto", nullptr, DerivativeAtPoint},
    {'9', "integral definida", nullptr, Integral},
    {'A', "integral de línea", nullptr, Integral, nullptr, true},
    {'B', "intervalos de crecimiento", "Intervalos de crecimiento", Intervals},
    {'C', "intervalos de decrecimiento", "Intervalos de decrecimiento", Intervals},
    {'D', "intervalos de concavidad", "Intervalos de concavidad", Intervals},
    {'E', "intervalos de convexidad", "Intervalos de convexidad", Intervals},
    {'F', "función derivada", "Función derivada", DerivativeGraph},
    {'G', "segunda derivada", "Función derivada segunda", DerivativeGraph},
    {'H', "función integral", nullptr, IntegralFunction},
};

}  // namespace

StudyProcedures StudyCatalogue() {
    StudyProcedures studies;
    studies.oneFunction = kOneFunctionStudies;
    studies.intersection = FindIntersections;  // C with two functions
    studies.intersectionReport = &kIntersectionList;
    studies.area = AreaBetweenFunctions;  // R with two functions
    return studies;
}

void InstallStudies(Program& program) {
    program.studies = StudyCatalogue();
}

}  // namespace curvarium
