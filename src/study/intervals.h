#pragma once
// Options B to E of the study menu: the intervals of growth, decrease, concavity and convexity,
// shown by drawing the curve thick wherever the option's test holds, as the cursor walks along.

namespace curvarium {

struct Program;

// Reads program.study.studyOption ("B".."E"); the study menu has printed the title.
void Intervals(Program& program);

}  // namespace curvarium
