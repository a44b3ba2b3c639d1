#pragma once
// The variables that the study menu, the studies, the prompts and the report share.

#include <array>
#include <cstdint>
#include <string>

namespace curvarium {

// How a study step ended, which decides what the study menu does next.
enum class StudyOutcome : std::uint8_t {
    kDone,           // a result stands: beep, then offer to print
    kBackToMenu,     // the user asked for the menu
    kMessageToRead,  // a message stands on the status line: beep, then wait for a key
    kNoResult,       // nothing to offer: no study yet, or the message needs no key
};

// The error bound of y that each study starts from; a study finding a larger one raises it.
inline constexpr float kFirstErrorBoundY = 0.001f;

struct StudyState {
    StudyOutcome studyOutcome = StudyOutcome::kDone;
    std::array<std::int16_t, 6> activeSlots{};  // entries 1..5
    float studyNumber = 0;
    std::string studyOption;
    std::string studyCommand;
    float yRange = 8;
    float showErrorBounds = 0;
    float errorBoundX = 0;
    float errorBoundY = kFirstErrorBoundY;
    bool arcLengthMode = false;  // true while the line integral (option A) runs
};

}  // namespace curvarium
