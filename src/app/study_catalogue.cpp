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

// Each study puts its procedure here when it is written, at its place in the option box.
void InstallStudies(Program& program) {
    StudyProcedures& studies = program.studies;
    studies = StudyProcedures{};
    studies.oneFunction[0] = ImageOfPoint;         // 1
    studies.oneFunction[1] = InverseImages;        // 2
    for (std::size_t scan = 2; scan <= 6; ++scan)  // 3, 4, 5, 6, 7
        studies.oneFunction[scan] = Scan;
    studies.oneFunction[7] = DerivativeAtPoint;                  // 8
    studies.oneFunction[8] = Integral;                           // 9
    studies.oneFunction[9] = Integral;                           // A, in arc-length mode
    for (std::size_t interval = 10; interval <= 13; ++interval)  // B, C, D, E
        studies.oneFunction[interval] = Intervals;
    studies.oneFunction[14] = DerivativeGraph;   // F
    studies.oneFunction[15] = DerivativeGraph;   // G
    studies.oneFunction[16] = IntegralFunction;  // H
    studies.intersection = FindIntersections;    // C with two functions
    studies.area = AreaBetweenFunctions;         // R with two functions
}

}  // namespace curvarium
