/*
 * Draws in virtual coordinates, which are divided by the profile's scales to become pixels.
 * DrawAxes turns the parameter ranges into the origin and keeps it in the plane, where the curve
 * and column computations read it later. The unit spacings must already be set in the plane. The
 * plot colour is left at the axis colour, so a caller picks the curve colour afterwards.
 */
#include "graph/axes.h"

#include <cmath>

#include "core/program.h"
#include "graph/plot_colours.h"

namespace curvarium {
namespace {

constexpr float kAxisLeft = 20;
constexpr float kAxisRight = 620;
constexpr float kAxisTop = 40;
constexpr float kAxisBottom = 360;
constexpr float kExtentX = 600;
constexpr float kExtentY = 320;
constexpr float kMarkHalf = 2;

}  // namespace

void DrawVirtualLine(Program& program, float x1, float y1, float x2, float y2) {
    const DisplayProfile& p = program.profile;
    const float px1 = x1 / p.xScale;
    const float py1 = y1 / p.yScale;
    const float px2 = x2 / p.xScale;
    const float py2 = y2 / p.yScale;
    program.pc.DrawLine(px1, py1, px2, py2, program.plane.plotColour);
}

void DrawAxes(Program& program) {
    VirtualPlane& plane = program.plane;
    const PlotParameters& params = program.params;

    const std::int16_t colour = AxisColourFor(program.profile);
    plane.plotColour = colour;
    plane.axisColour = colour;

    const float xRange = std::fabs(params.xRight - params.xLeft);
    const float yRange = std::fabs(params.yUpper - params.yLower);
    // The absolute end times the extent, over the range, plus the margin: in this order.
    float t = std::fabs(params.xLeft) * kExtentX;
    // With ends -10 and 10 the range is 20: 10 * 600 / 20 = 300, so the origin lands at column
    // 320, midway between 20 and 620.
    t = t / xRange;
    plane.originX = kAxisLeft + t;
    t = std::fabs(params.yUpper) * kExtentY;
    t = t / yRange;
    plane.originY = kAxisTop + t;

    const float ox = plane.originX;
    const float oy = plane.originY;
    DrawVirtualLine(program, ox, kAxisTop, ox, kAxisBottom);
    // Marks are stepped from the origin by repeated addition, both ways; the origin's mark is
    // drawn twice.
    for (float yv = oy; yv <= kAxisBottom; yv = yv + plane.unitSpacingY)
        DrawVirtualLine(program, ox - kMarkHalf, yv, ox + kMarkHalf, yv);
    for (float yv = oy; yv >= kAxisTop; yv = yv - plane.unitSpacingY)
        DrawVirtualLine(program, ox - kMarkHalf, yv, ox + kMarkHalf, yv);

    DrawVirtualLine(program, kAxisLeft, oy, kAxisRight, oy);
    // The spacing has to be positive, since each step must bring xv nearer the edge for the loop
    // to end.
    for (float xv = ox; xv <= kAxisRight; xv = xv + plane.unitSpacingX)
        DrawVirtualLine(program, xv, oy - kMarkHalf, xv, oy + kMarkHalf);
    for (float xv = ox; xv >= kAxisLeft; xv = xv - plane.unitSpacingX)
        DrawVirtualLine(program, xv, oy - kMarkHalf, xv, oy + kMarkHalf);
}

}  // namespace curvarium
