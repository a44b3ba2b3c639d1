/*
 * Turns a plotted curve into lists of timed tones, with height as pitch, horizontal position as
 * stereo pan and the sign of y as timbre. SweepTones walks the columns from left to right, asks
 * SilentColumns which notes to leave out, and adds ticks where the curve crosses an axis.
 * CursorTone and PointSound use the same pitch and pan mapping for a single position, so a point
 * sounds where the sweep placed it. Nothing is played or stored here: each call returns a fresh
 * list with times in milliseconds from its own start.
 */
#include "graph/audio_graph.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace curvarium {
namespace {

constexpr double kPointNoteMs = 70;

// Arrays are indexed from kFirstColumn, not from the curve's first column, and the index is
// unchecked, so the column must lie within the arrays.
bool HasImage(const CurveColumns& curve, int column) {
    return curve.flags[static_cast<std::size_t>(column - kFirstColumn)] != 'N';
}

float ValueAt(const CurveColumns& curve, int column) {
    return curve.values[static_cast<std::size_t>(column - kFirstColumn)];
}

Timbre TimbreOf(float y) {
    return y < 0 ? Timbre::Square : Timbre::Sine;
}

Tone Note(double startMs, double lengthMs, double hz, double pan, Timbre timbre) {
    return Tone{startMs, lengthMs, hz, pan, timbre};
}

// The sweep's columns (by their index from the first) that sound nothing: those without image,
// and beside each gap inside the curve as many as make it kShortestGapMs long, half each side.
std::vector<bool> SilentColumns(const CurveColumns& curve, int count, double columnMs) {
    const int step = std::max(curve.step, 1);
    std::vector<bool> silent(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        silent[static_cast<std::size_t>(k)] = !HasImage(curve, curve.firstColumn + k * step);
    // Widening goes into a copy, so the scan below measures the original gaps and never takes
    // added silence for part of one.
    std::vector<bool> widened = silent;
    // Checked reads: a walk past the last column stops here instead of reading what lies beyond.
    for (int k = 0; k < count;) {
        if (!silent.at(static_cast<std::size_t>(k))) {
            ++k;
            continue;
        }
        int end = k;
        while (end < count && silent.at(static_cast<std::size_t>(end))) ++end;
        const double gapMs = (end - k) * columnMs;
        // A gap touching either end of the sweep is left as it is.
        const bool insideTheCurve = k > 0 && end < count;
        if (insideTheCurve && gapMs < kShortestGapMs) {
            // Rounded up to whole columns: with 4 ms columns and 10 ms lacking, 10 / 2 / 4 = 1.25
            // gives 2 columns on each side.
            const auto side = static_cast<int>(std::ceil((kShortestGapMs - gapMs) / 2 / columnMs));
            for (int i = std::max(0, k - side); i < std::min(count, end + side); ++i)
                widened[static_cast<std::size_t>(i)] = true;
        }
        k = end;
    }
    return widened;
}

}  // namespace

double PitchHz(float y, float yLower, float yUpper) {
    const double range = static_cast<double>(yUpper) - static_cast<double>(yLower);
    // An empty or reversed range has no scale, so every finite y then gets the middle, t = 0.5.
    double t = range > 0 ? (static_cast<double>(y) - static_cast<double>(yLower)) / range : 0.5;
    if (!(t >= 0)) t = 0;  // below the axis, or not a number
    t = std::min(t, 1.0);
    // Equal steps in y give equal frequency ratios; t = 0.5 is the geometric mean of the two
    // limits.
    return kLowestHz * std::pow(kHighestHz / kLowestHz, t);
}

double PanAt(float column) {
    const double middle = (kFirstColumn + kLastColumn) / 2.0;
    const double half = (kLastColumn - kFirstColumn) / 2.0;
    return std::clamp((static_cast<double>(column) - middle) / half, -1.0, 1.0);
}

std::vector<Tone> SweepTones(const CurveColumns& curve, double sweepMs) {
    std::vector<Tone> tones;
    const int step = std::max(curve.step, 1);
    if (curve.lastColumn < curve.firstColumn) return tones;
    // Columns 10 to 20 in steps of 4 give 10 / 4 + 1 = 3 notes, at 10, 14 and 18.
    const int count = (curve.lastColumn - curve.firstColumn) / step + 1;
    const double columnMs = sweepMs / count;
    const double range = static_cast<double>(curve.yUpper) - static_cast<double>(curve.yLower);
    const std::vector<bool> silent = SilentColumns(curve, count, columnMs);
    // An axis left of the first column counts as passed already, otherwise the first column would
    // tick for it.
    bool yAxisPassed = curve.originX < static_cast<float>(curve.firstColumn);
    for (int k = 0; k < count; ++k) {
        const int column = curve.firstColumn + k * step;
        const double start = k * columnMs;
        const auto j = static_cast<float>(column);
        const bool atYAxis = !yAxisPassed && j >= curve.originX;
        // Marked before the image test, so an axis falling in a gap gives no tick instead of a
        // late one.
        if (atYAxis) yAxisPassed = true;
        if (!HasImage(curve, column)) continue;
        const float y = ValueAt(curve, column);
        if (!silent[static_cast<std::size_t>(k)])
            tones.push_back(Note(start, columnMs, PitchHz(y, curve.yLower, curve.yUpper), PanAt(j),
                                 TimbreOf(y)));
        if (k > 0 && HasImage(curve, column - step)) {
            const float before = ValueAt(curve, column - step);
            const double jump = std::fabs(static_cast<double>(y) - static_cast<double>(before));
            // A sign change spanning the whole visible range or more is taken as a break, not a
            // crossing, and gets no tick.
            if (TimbreOf(before) != TimbreOf(y) && jump < range)
                tones.push_back(Note(start, kTickMs, kXAxisTickHz, PanAt(j), Timbre::Tick));
        }
        if (atYAxis) tones.push_back(Note(start, kTickMs, kYAxisTickHz, PanAt(j), Timbre::Tick));
    }
    return tones;
}

std::vector<Tone> CursorTone(float y, float column, float yLower, float yUpper) {
    return {Note(0, kCursorToneMs, PitchHz(y, yLower, yUpper), PanAt(column), TimbreOf(y))};
}

std::vector<Tone> PointSound(PointKind kind, float y, float column, float yLower, float yUpper) {
    const double hz = PitchHz(y, yLower, yUpper);
    const double pan = PanAt(column);
    const double up = hz * 1.25;
    const double down = hz / 1.25;
    const double n = kPointNoteMs;
    switch (kind) {
        case PointKind::Root:
            return {Note(0, kTickMs, kXAxisTickHz, pan, Timbre::Tick),
                    Note(n, kTickMs, kXAxisTickHz, pan, Timbre::Tick)};
        case PointKind::Maximum:
            return {Note(0, n, down, pan, Timbre::Sine), Note(n, n, hz, pan, Timbre::Sine),
                    Note(2 * n, n, down, pan, Timbre::Sine)};
        case PointKind::Minimum:
            return {Note(0, n, up, pan, Timbre::Sine), Note(n, n, hz, pan, Timbre::Sine),
                    Note(2 * n, n, up, pan, Timbre::Sine)};
        case PointKind::Inflection: {
            std::vector<Tone> trill;
            // n is a double, so the halves are exact: hz, up, hz, up at 0, 35, 70 and 105 ms.
            for (int i = 0; i < 4; ++i)
                trill.push_back(Note(i * n / 2, n / 2, i % 2 ? up : hz, pan, Timbre::Sine));
            return trill;
        }
        case PointKind::Intersection:
            return {Note(0, 3 * n, hz, pan, Timbre::Sine),
                    Note(0, 3 * n, hz * 1.5, pan, Timbre::Sine)};
        case PointKind::Discontinuity:
            return {Note(0, 2 * n, hz, pan, Timbre::Square)};
    }
    return {};
}

double ListEndMs(std::span<const Tone> tones) {
    double end = 0;
    // Tones may overlap, so the last one in the list need not end last; an empty list gives 0.
    for (const Tone& tone : tones) end = std::max(end, tone.startMs + tone.lengthMs);
    return end;
}

}  // namespace curvarium
