/*
 * Keeps the one-function studies in a single constant table, handed out whole in its own order or
 * searched by key. The table holds only what is displayed; a null title means that nothing is
 * printed before the study runs.
 */
#include "graph/study_table.h"

namespace curvarium {
namespace {

// Adding a study of one function: a line here, and its procedure under its key in
// app/study_catalogue.cpp.
constexpr OneFunctionStudy kStudies[] = {
    {'1', "imagen", nullptr},
    {'2', "antiimagen", nullptr},
    {'3', "raíces", "Raíces"},
    {'4', "discontinuidades aisladas", "Discontinuidades aisladas"},
    {'5', "máximos", "Máximos"},
    {'6', "mínimos", "Mínimos"},
    {'7', "puntos de inflexión", "Puntos de inflexión"},
    {'8', "derivada en un punto", nullptr},
    {'9', "integral definida", nullptr},
    {'A', "integral de línea", nullptr},  // the arc length
    {'B', "intervalos de crecimiento", "Intervalos de crecimiento"},
    {'C', "intervalos de decrecimiento", "Intervalos de decrecimiento"},
    {'D', "intervalos de concavidad", "Intervalos de concavidad"},
    {'E', "intervalos de convexidad", "Intervalos de convexidad"},
    {'F', "función derivada", "Función derivada"},
    {'G', "segunda derivada", "Función derivada segunda"},
    {'H', "función integral", nullptr},
};

}  // namespace

// The span views static storage, so it and pointers to its entries stay valid for the whole run.
std::span<const OneFunctionStudy> OneFunctionStudies() {
    return kStudies;
}

// The match is exact: 'A' finds the line integral, while 'a' finds nothing and yields nullptr.
const OneFunctionStudy* FindOneFunctionStudy(char key) {
    for (const OneFunctionStudy& study : kStudies)
        if (study.key == key) return &study;
    return nullptr;
}

}  // namespace curvarium
