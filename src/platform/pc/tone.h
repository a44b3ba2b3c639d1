#pragma once
// A sound of the audio graph as the host plays it: a tone of some frequency, timbre and place
// between the left and right speaker, starting some time after the list it belongs to is handed
// over. The program decides the list; a host only synthesises it.

#include <cstdint>

namespace curvarium {

enum class Timbre : std::uint8_t {
    Sine,    // the curve above the X axis, the cursor's tone
    Square,  // the curve below the X axis: hollow and buzzing, told apart at once
    Tick,    // a click a few milliseconds long, where the curve crosses an axis
};

struct Tone {
    double startMs = 0;
    double lengthMs = 0;
    double frequencyHz = 0;
    double pan = 0;  // -1 all left, 0 centre, 1 all right
    Timbre timbre = Timbre::Sine;

    bool operator==(const Tone&) const = default;
};

}  // namespace curvarium
