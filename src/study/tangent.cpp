/*
 * Turns neighbouring column values into a slope, and the slope into a short line on the screen.
 * SlopeAt picks the difference formula; TangentHeights gives the heights at both ends, which
 * TangentSegment converts to virtual positions for DrawTangent. To take a tangent away again, the
 * caller saves the band under it before drawing and restores the same band afterwards.
 */
#include "study/tangent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/program.h"
#include "study/single_range.h"
#include "study/study_lines.h"

namespace curvarium {
namespace {

constexpr int kTangentReach = 100;  // virtual columns on each side at step 1

// s * xUnit, the world width of one column step times UnitSpacingX.
float StepWidth(const ColumnView& view) {
    return static_cast<float>(view.step) * view.xUnit;
}

// A neighbour beyond the plotted columns counts as one without image.
bool HasImage(const ColumnView& view, int column) {
    return column >= kFirstColumn && column <= kLastColumn && !view.N(column);
}

// Whole-number division: step 3 reaches 33 columns. The segment and the saved band both use it, so
// their widths agree.
int Reach(int step) {
    return kTangentReach / step;
}

}  // namespace

// (high - low) / (s * xUnit * divisor) * UnitSpacingX in double, rounded once: where the steps
// in single overflow (values near the top of the single range) though the slope does not. A slope
// beyond the single range stays infinite.
float WideSlope(const ColumnView& view, float high, float low, double divisor) {
    double slope = static_cast<double>(high) - low;
    slope = slope / (static_cast<double>(view.step) * view.xUnit * divisor) * view.unitSpacingX;
    return RoundedToSingle(slope).value_or(
        static_cast<float>(std::copysign(std::numeric_limits<float>::infinity(), slope)));
}

float CentralSlope(const ColumnView& view, int column) {
    const int s = view.step;
    const float after = view.Y(column + s) - view.Y(column);
    const float before = view.Y(column) - view.Y(column - s);
    // The two steps are rounded separately before they are added. Values 1, 3, 7 at step 1 with
    // xUnit 2 and unitSpacingX 1 give 6 / 4 = 1.5.
    const float rise = after + before;
    float run = StepWidth(view);
    run = run * 2;
    float slope = rise / run;
    slope = slope * view.unitSpacingX;
    // This also catches the NaN that arises when the two steps overflow with opposite signs.
    if (std::isfinite(slope)) return slope;
    // The middle value cancels out of the sum of both steps, so the outer two are enough.
    return WideSlope(view, view.Y(column + s), view.Y(column - s), 2);
}

float ForwardSlope(const ColumnView& view, int column) {
    const float rise = view.Y(column + view.step) - view.Y(column);
    float slope = rise / StepWidth(view);
    slope = slope * view.unitSpacingX;
    if (std::isfinite(slope)) return slope;
    return WideSlope(view, view.Y(column + view.step), view.Y(column), 1);
}

float BackwardSlope(const ColumnView& view, int column) {
    const float rise = view.Y(column) - view.Y(column - view.step);
    float slope = rise / StepWidth(view);
    slope = slope * view.unitSpacingX;
    if (std::isfinite(slope)) return slope;
    return WideSlope(view, view.Y(column), view.Y(column - view.step), 1);
}

std::optional<float> SlopeAt(const ColumnView& view, int column) {
    // HasImage rejects columns outside the plot before reading them, so at column 20 the forward
    // difference is used. Only the neighbours are tested, not the column itself.
    const bool before = HasImage(view, column - view.step);
    const bool after = HasImage(view, column + view.step);
    if (before && after) return CentralSlope(view, column);
    if (after) return ForwardSlope(view, column);
    if (before) return BackwardSlope(view, column);
    return std::nullopt;
}

float TangentHalfWidth(const ColumnView& view) {
    const float reach = static_cast<float>(kTangentReach) * view.xUnit;
    const float spacing = view.unitSpacingX * static_cast<float>(view.step);
    return reach / spacing;
}

// With x = 2, y = 3, m = 0.5 and half width 4, the left end is -1 - 1 + 3 = 1 and the right end 3
// - 1 + 3 = 5.
TangentEnds TangentHeights(float x, float y, float m, float halfWidth) {
    float left = x - halfWidth;
    left = left * m;
    left = left - m * x;
    left = left + y;
    float right = halfWidth + x;
    right = right * m;
    right = right - x * m;
    right = right + y;
    return {left, right};
}

VirtualSegment TangentSegment(const ColumnView& view, int column, TangentEnds ends) {
    const int reach = Reach(view.step);
    return {static_cast<float>(column - reach), VirtualRow(view, ends.left),
            static_cast<float>(column + reach), VirtualRow(view, ends.right)};
}

void DrawTangent(Program& program, const ColumnView& view, int column, TangentEnds ends) {
    const VirtualSegment s = TangentSegment(view, column, ends);
    DrawStudyVirtualLine(program, s.x1, s.y1, s.x2, s.y2);
}

TangentBand TangentBandAt(const Program& program, int column) {
    const DisplayProfile& p = program.profile;
    const int reach = Reach(p.pixelStep);
    const float left = static_cast<float>(column - reach) / p.xScale;
    const float right = static_cast<float>(column + reach) / p.xScale;
    // The last virtual column, 639, is cut down to a whole pixel: an xScale of 2 gives 319.
    const int lastPixelColumn = static_cast<int>(639.0f / p.xScale);
    TangentBand band;
    // Only the outer sides are clamped: at step 1 and xScale 2, column 50 gives -25 to 75, kept as
    // 0 to 75.
    band.left = std::max(0, static_cast<int>(std::nearbyint(left)));
    band.right = std::min(static_cast<int>(std::nearbyint(right)), lastPixelColumn);
    return band;
}

bool SaveTangentBand(Program& program, TangentBand band) {
    auto& strip = program.buffers.studyStrip;
    if (!strip) return false;
    // All rows are saved because a steep tangent can cross the full height of the screen.
    return program.pc.SaveRect(band.left, 0, band.right, program.profile.maxPixelY, *strip);
}

void RestoreTangentBand(Program& program, TangentBand band) {
    auto& strip = program.buffers.studyStrip;
    // Only the left edge is used, as the strip carries the image. Call this only after
    // SaveTangentBand returned true for the same band; otherwise the strip does not hold what was
    // under the tangent.
    if (strip) program.pc.PutRect(band.left, 0, *strip, PutMode::Replace);
}

}  // namespace curvarium
