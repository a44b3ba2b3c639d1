#pragma once
// Options 9 and A of the study menu: the definite integral (trapezoids) or the arc length
// (chords) between two typed limits, summed column by column over the plotted values, with the
// area painted or the arc drawn thick as the sum goes.

namespace curvarium {

struct Program;

// Reads program.study.arcLengthMode: true for the arc length (option A).
void Integral(Program& program);

}  // namespace curvarium
