#pragma once
// Which procedure runs each study of the study menu. A study that is not written yet has no
// procedure: choosing it does nothing.

#include <span>

namespace curvarium {

struct Program;

// Runs one study over the plotted graph; it leaves its StudyOutcome for the study menu.
using StudyProcedure = void (*)(Program&);

struct OneFunctionStudy {
    char key;            // the key in the option box: '1'..'9', 'A'..'H'
    const char* title;   // printed at row 1, column 1 before the study (UTF-8); nullptr = none
    StudyProcedure run;  // nullptr = not available yet
};

// The seventeen studies of the option box (exactly one function plotted), in its order.
std::span<const OneFunctionStudy> OneFunctionStudies();
// The study of an option key (already upper-cased), or nullptr when the key is not an option.
const OneFunctionStudy* FindOneFunctionStudy(char key);

// The two commands of the study-menu line with exactly two functions plotted; nullptr = not
// available yet.
StudyProcedure IntersectionStudy();  // C: intersection points; offers printing itself
StudyProcedure AreaStudy();          // R: area between the two functions

}  // namespace curvarium
