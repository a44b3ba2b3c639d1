#pragma once
// The procedures that run the studies of the study menu. The menu belongs to the graph layer and
// the studies sit above it, so the program's top fills this record at start-up; an empty entry is
// a study that is not available: choosing it does nothing.

#include <array>
#include <cstddef>

namespace curvarium {

struct Program;

// Runs one study over the plotted graph; it leaves its StudyOutcome for the study menu.
using StudyProcedure = void (*)(Program&);

struct StudyProcedures {
    // The studies of one function by their option key, '1'..'9' then 'A'..'Z'; the option box
    // (graph/study_table.cpp) says which keys exist.
    std::array<StudyProcedure, 35> oneFunction{};
    StudyProcedure& OneFunction(char key) { return oneFunction[SlotOfKey(key)]; }
    StudyProcedure OneFunction(char key) const { return oneFunction[SlotOfKey(key)]; }
    StudyProcedure intersection = nullptr;  // C with two functions; offers printing itself
    StudyProcedure area = nullptr;          // R with two functions

  private:
    static std::size_t SlotOfKey(char key) {
        return static_cast<std::size_t>(key <= '9' ? key - '1' : key - 'A' + 9);
    }
};

}  // namespace curvarium
