#pragma once
// Study-menu options 3 to 7: the scan of the plotted columns for roots, isolated
// discontinuities, maxima, minima and inflection points.

namespace curvarium {

struct Program;

// Scans the first plotted function for the points of StudyOption ("3".."7"), pausing at each
// one found and recording it in ResultLists. kDone when every column was walked, kBackToMenu
// when the user went back to the menu.
void Scan(Program& program);

}  // namespace curvarium
