#pragma once
// The ending shared by the derivative graphs and the integral function: after a pause the screen
// is cleared and the derived curve, kept in ResultY with its gaps in DerivedMarks, is drawn alone
// on fresh axes under its title.

namespace curvarium {

struct Program;

// A segment of a derived curve between virtual rows vp and vc is drawn unless both ends lie
// outside the plane's rows 0..400 (the screen clips a segment with one end inside).
bool DerivedSegmentShown(float vp, float vc);

// A line between two points of the virtual plane in the display profile's derivative colour:
// the derived curve as it is built over the graph.
void DrawInDerivativeColour(Program& program, float x1, float y1, float x2, float y2);

// Pauses with the continue-or-menu prompt ("M": kBackToMenu, nothing more), then shows the
// derived curve of the study in StudyOption ("F", "G" or "H") on its own screen; kDone.
void DerivedCurveScreen(Program& program);

}  // namespace curvarium
