#pragma once
// The studies of the option box: their keys, their lines in the box and the titles that the study
// menu prints before running them. Their procedures are in program.studies, by key.

#include <span>

namespace curvarium {

struct OneFunctionStudy {
    char key;           // the key in the option box: '1'..'9', then 'A'..'Z'
    const char* label;  // its line in the option box (UTF-8, at most 27 characters)
    const char* title;  // printed at row 1, column 1 before the study (UTF-8); nullptr = the
                        // study prints its own
};

// The studies of the option box (exactly one function plotted), in its order.
std::span<const OneFunctionStudy> OneFunctionStudies();
// The study of an option key (already upper-cased), or nullptr when the key is not an option.
const OneFunctionStudy* FindOneFunctionStudy(char key);

}  // namespace curvarium
