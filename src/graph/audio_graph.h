#pragma once
// The audio graph's rules: what a curve, a cursor and a point found by a study sound like, as a
// list of tones computed from the column tables and the axes. Pure, so that a table of small
// fixtures tests it; the host only synthesises the list.
//
// The pitch follows y on a logarithmic scale over the Y axis (its lower end 200 Hz, its upper
// end 1000 Hz, values beyond the ends held there), the place between the speakers follows the
// column (column 20 all left, 620 all right), the part below the X axis has a timbre of its own
// and a column without image is silent.

#include <span>
#include <vector>

#include "core/plot_state.h"
#include "platform/pc/tone.h"

namespace curvarium {

inline constexpr double kSweepMs = 3000;  // one curve from the left end to the right
inline constexpr double kLowestHz = 200;
inline constexpr double kHighestHz = 1000;
inline constexpr double kCursorToneMs = 150;
inline constexpr double kTickMs = 12;
inline constexpr double kXAxisTickHz = 2400;  // the curve crosses the X axis: a high click
inline constexpr double kYAxisTickHz = 1200;  // the curve crosses the Y axis: a lower one
// A gap in a curve is heard as a silence at least this long: one column without image (the pole
// of 1/X) lasts 5 ms, too short to hear, so the columns on either side give up their tones.
inline constexpr double kShortestGapMs = 60;

// One curve's column tables as the sweep reads them.
struct CurveColumns {
    std::span<const float> values;  // column 20 first
    std::span<const char> flags;    // 'N': no image; any other mark is a column with image
    int step = 1;                   // pixelStep
    // The columns that carry the curve (a derived curve leaves out the ends).
    int firstColumn = kFirstColumn;
    int lastColumn = kLastColumn;
    float yLower = -4;
    float yUpper = 4;
    float originX = 320;  // the column of x = 0
};

// The points at which a study pauses, each with a short sound of its own.
enum class PointKind { Root, Discontinuity, Maximum, Minimum, Inflection, Intersection };

double PitchHz(float y, float yLower, float yUpper);
// The place of a virtual column between the speakers.
double PanAt(float column);

// The curve played from its first column to its last in sweepMs: one tone per column with
// image (but next to a gap inside the curve, widened to kShortestGapMs), and a tick where it
// crosses the X axis (its sign changes between two neighbouring
// columns with image, by less than the Y axis's range: a pole's jump is no crossing) or the Y
// axis (the first column at or right of x = 0, when it has an image).
std::vector<Tone> SweepTones(const CurveColumns& curve, double sweepMs = kSweepMs);

// The walks' cursor at y over a virtual column.
std::vector<Tone> CursorTone(float y, float column, float yLower, float yUpper);

// The sound of a point a study pauses at: a root two ticks, a maximum an arch of three notes
// (up, down), a minimum a valley (down, up), an inflection a quick trill, an intersection two
// notes at once, a discontinuity a hollow blip; centred on y's pitch where y is known.
std::vector<Tone> PointSound(PointKind kind, float y, float column, float yLower, float yUpper);

// When the last tone of a list has ended.
double ListEndMs(std::span<const Tone> tones);

}  // namespace curvarium
