#include "graph/study_table.h"

#include <array>

namespace curvarium {
namespace {

// Each study puts its procedure here when it is written.
constexpr std::array<OneFunctionStudy, 17> kStudies = {{
    {'1', nullptr, nullptr},                        // image of a point
    {'2', nullptr, nullptr},                        // inverse images
    {'3', "Raíces", nullptr},                       // roots
    {'4', "Discontinuidades aisladas", nullptr},    // isolated discontinuities
    {'5', "Máximos", nullptr},                      // maxima
    {'6', "Mínimos", nullptr},                      // minima
    {'7', "Puntos de inflexión", nullptr},          // inflection points
    {'8', nullptr, nullptr},                        // derivative at a point
    {'9', nullptr, nullptr},                        // definite integral
    {'A', nullptr, nullptr},                        // line integral (arc length)
    {'B', "Intervalos de crecimiento", nullptr},    // intervals of growth
    {'C', "Intervalos de decrecimiento", nullptr},  // intervals of decrease
    {'D', "Intervalos de concavidad", nullptr},     // intervals of concavity
    {'E', "Intervalos de convexidad", nullptr},     // intervals of convexity
    {'F', "Función derivada", nullptr},             // derivative graph
    {'G', "Función derivada segunda", nullptr},     // second-derivative graph
    {'H', nullptr, nullptr},                        // integral-function graph
}};

}  // namespace

std::span<const OneFunctionStudy> OneFunctionStudies() {
    return kStudies;
}

const OneFunctionStudy* FindOneFunctionStudy(char key) {
    for (const OneFunctionStudy& study : kStudies)
        if (study.key == key) return &study;
    return nullptr;
}

StudyProcedure IntersectionStudy() {
    return nullptr;
}

StudyProcedure AreaStudy() {
    return nullptr;
}

}  // namespace curvarium
