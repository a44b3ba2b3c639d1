#pragma once
// The variables that the study menu, the studies, the prompts and the report share.

#include <array>
#include <cstdint>
#include <string>

namespace curvarium {

struct StudyState {
    std::int16_t studyOutcome = 0;  // 0 normal, 1 back to the menu, 2 message to read, 3 nothing
    std::array<std::int16_t, 6> activeSlots{};  // entries 1..5
    float studyNumber = 0;
    std::string studyOption;
    std::string studyCommand;
    float yRange = 8;
    float showErrorBounds = 0;
    float errorBoundX = 0;
    float errorBoundY = 0.001f;
    bool arcLengthMode = false;  // true while the line integral (option A) runs
};

}  // namespace curvarium
