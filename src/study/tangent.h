#pragma once
// The slope of the plotted curve at a column and the short tangent drawn through a point: the
// derivative at a point shows it for a typed x, the derivative graph for every column it walks.

#include <optional>

#include "study/column_view.h"

namespace curvarium {

struct Program;

// Where a difference overflows in single though the slope does not, it is worked out in double
// and rounded once; a slope beyond the single range is infinite (a fault for the caller).
// m = ((Y(j+s) - Y(j)) + (Y(j) - Y(j-s))) / (s * xUnit * 2) * UnitSpacingX.
float CentralSlope(const ColumnView& view, int column);
// m = (Y(j+s) - Y(j)) / (s * xUnit) * UnitSpacingX.
float ForwardSlope(const ColumnView& view, int column);
// m = (Y(j) - Y(j-s)) / (s * xUnit) * UnitSpacingX.
float BackwardSlope(const ColumnView& view, int column);

// The slope at column j from the neighbours that have an image: the central difference when both
// have one, the one-sided difference on the side that has one, nothing when neither has.
std::optional<float> SlopeAt(const ColumnView& view, int column);

// Half the tangent's width in world units: the 100 / s virtual columns on each side of its
// column, L = 100 * xUnit / (UnitSpacingX * s).
float TangentHalfWidth(const ColumnView& view);

struct TangentEnds {
    float left;   // y1 = (x - L) * m - m * x + y
    float right;  // y2 = (L + x) * m - x * m + y
};
// The heights of the tangent of slope m through (x, y) at x - L and x + L, formed in the order
// the formulas are written (the rounding of each step shows on the screen).
TangentEnds TangentHeights(float x, float y, float m, float halfWidth);

// The tangent centred on column j, from virtual (j - 100 / s, yv(y1)) to (j + 100 / s, yv(y2)).
struct VirtualSegment {
    float x1, y1, x2, y2;
};
VirtualSegment TangentSegment(const ColumnView& view, int column, TangentEnds ends);
// Draws that tangent in the study colour.
void DrawTangent(Program& program, const ColumnView& view, int column, TangentEnds ends);

// The screen band under a tangent at column j: pixel columns from (j - 100 / s) / xScale to
// (j + 100 / s) / xScale, rounded and kept on the screen, all pixel rows.
struct TangentBand {
    int left = 0;
    int right = 0;
};
TangentBand TangentBandAt(const Program& program, int column);
// Saves the band into StudyStrip; false when it could not be saved (nothing to put back).
bool SaveTangentBand(Program& program, TangentBand band);
// Puts a saved band back, erasing what was drawn over it.
void RestoreTangentBand(Program& program, TangentBand band);

}  // namespace curvarium
