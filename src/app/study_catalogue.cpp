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

// The studies of one function, in the order of the option box. Adding one is one row here: its
// key, its line in the box, the title printed before it runs (nullptr if it prints its own) and
// its procedure; several keys share a procedure that tells them apart by the option chosen.
constexpr OneFunctionStudy kOneFunctionStudies[] = {
    {'1', "imagen", nullptr, ImageOfPoint},
    {'2', "antiimagen", nullptr, InverseImages},
    {'3', "raíces", "Raíces", Scan},
    {'4', "discontinuidades aisladas", "Discontinuidades aisladas", Scan},
    {'5', "máximos", "Máximos", Scan},
    {'6', "mínimos", "Mínimos", Scan},
    {'7', "puntos de inflexión", "Puntos de inflexión", Scan},
    {'8', "derivada en un punto", nullptr, DerivativeAtPoint},
    {'9', "integral definida", nullptr, Integral},
    {'A', "integral de línea", nullptr, Integral},  // the arc length
    {'B', "intervalos de crecimiento", "Intervalos de crecimiento", Intervals},
    {'C', "intervalos de decrecimiento", "Intervalos de decrecimiento", Intervals},
    {'D', "intervalos de concavidad", "Intervalos de concavidad", Intervals},
    {'E', "intervalos de convexidad", "Intervalos de convexidad", Intervals},
    {'F', "función derivada", "Función derivada", DerivativeGraph},
    {'G', "segunda derivada", "Función derivada segunda", DerivativeGraph},
    {'H', "función integral", nullptr, IntegralFunction},
};

}  // namespace

std::span<const OneFunctionStudy> OneFunctionStudies() {
    return kOneFunctionStudies;
}

void InstallStudies(Program& program) {
    StudyProcedures& studies = program.studies;
    studies.oneFunction = kOneFunctionStudies;
    studies.intersection = FindIntersections;  // C with two functions
    studies.area = AreaBetweenFunctions;       // R with two functions
}

}  // namespace curvarium
