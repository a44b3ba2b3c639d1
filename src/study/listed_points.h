#pragma once
// The points a study lists for the report. Before a study looks for points, every column the
// report walks is cleared, so that the report lists exactly the points of the last study, not
// what an earlier study (or a column that this one does not walk) left there.

namespace curvarium {

struct Program;

// For the columns 20 + s .. 620 - s: ResultX and ResultY 0, no point listed, and the study mark
// of the slot blanked (the "N" of a column without image stays).
void ClearListedPoints(Program& program, int slot);

}  // namespace curvarium
