#pragma once
// The studies that the study menu offers. The menu belongs to the graph layer and the studies sit
// above it, so the program's top fills this record at start-up from its one catalogue of studies
// (app/study_catalogue.cpp); a study without a procedure is not available: choosing it does
// nothing.

#include <span>

namespace curvarium {

struct Program;

// Runs one study over the plotted graph; it leaves its StudyOutcome for the study menu.
using StudyProcedure = void (*)(Program&);

// What the report lists after a study: the columns whose flag is the study's mark, each as its x
// (and its y), under a header.
struct StudyReportList {
    const char* header;  // UTF-8, in double width
    char mark;           // the column flag of a listed point
    bool withY;          // each line also gives the point's y
};

// A study of one function, whole: its key and line in the option box (its line on the help page
// of one function is the same key and text), its title, its procedure and what the report
// prints for it.
struct OneFunctionStudy {
    char key;           // the key in the option box: '1'..'9', then 'A'..'Z'
    const char* label;  // its line in the option box and on the help page (UTF-8, at most 27
                        // characters)
    const char* title;  // printed at row 1, column 1 before the study (UTF-8); nullptr = the
                        // study prints its own
    StudyProcedure run;
    const StudyReportList* report = nullptr;  // the list the report prints after it; nullptr =
                                              // the report lists nothing of it
    bool arcLength = false;  // the integral walk measures the arc length instead of the area
};

struct StudyProcedures {
    // The studies of the option box (exactly one function plotted), in its order.
    std::span<const OneFunctionStudy> oneFunction;
    StudyProcedure intersection = nullptr;  // C with two functions; offers printing itself
    const StudyReportList* intersectionReport = nullptr;  // what the report lists after C
    StudyProcedure area = nullptr;                        // R with two functions

    // The study of an option key (already upper-cased), or nullptr when the key is not an option.
    const OneFunctionStudy* Find(char key) const {
        for (const OneFunctionStudy& study : oneFunction)
            if (study.key == key) return &study;
        return nullptr;
    }
};

}  // namespace curvarium
