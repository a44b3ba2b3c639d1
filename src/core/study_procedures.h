#pragma once
// The procedures that run the studies of the study menu. The menu belongs to the graph layer and
// the studies sit above it, so the program's top fills this record at start-up; an empty entry is
// a study that is not available: choosing it does nothing.

#include <array>

namespace curvarium {

struct Program;

// Runs one study over the plotted graph; it leaves its StudyOutcome for the study menu.
using StudyProcedure = void (*)(Program&);

inline constexpr int kOneFunctionStudyCount = 17;

struct StudyProcedures {
    // In the order of the option box: keys '1'..'9', then 'A'..'H'.
    std::array<StudyProcedure, kOneFunctionStudyCount> oneFunction{};
    StudyProcedure intersection = nullptr;  // C with two functions; offers printing itself
    StudyProcedure area = nullptr;          // R with two functions
};

}  // namespace curvarium
