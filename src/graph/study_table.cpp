#include "graph/study_table.h"

#include <array>

#include "core/study_procedures.h"

namespace curvarium {
namespace {

constexpr std::array<OneFunctionStudy, kOneFunctionStudyCount> kStudies = {{
    {'1', nullptr, 0},                         // image of a point
    {'2', nullptr, 1},                         // inverse images
    {'3', "Raíces", 2},                        // roots
    {'4', "Discontinuidades aisladas", 3},     // isolated discontinuities
    {'5', "Máximos", 4},                       // maxima
    {'6', "Mínimos", 5},                       // minima
    {'7', "Puntos de inflexión", 6},           // inflection points
    {'8', nullptr, 7},                         // derivative at a point
    {'9', nullptr, 8},                         // definite integral
    {'A', nullptr, 9},                         // line integral (arc length)
    {'B', "Intervalos de crecimiento", 10},    // intervals of growth
    {'C', "Intervalos de decrecimiento", 11},  // intervals of decrease
    {'D', "Intervalos de concavidad", 12},     // intervals of concavity
    {'E', "Intervalos de convexidad", 13},     // intervals of convexity
    {'F', "Función derivada", 14},             // derivative graph
    {'G', "Función derivada segunda", 15},     // second-derivative graph
    {'H', nullptr, 16},                        // integral-function graph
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

}  // namespace curvarium
