#pragma once
// The pace of a sweep over the plotted columns: in a window a person should see the trace (or a
// study's scan) go, and be able to stop it with ESC; headless runs do not wait at all.

namespace curvarium {

struct Program;

// Milliseconds one plotted column should take: the sweep duration spread over the columns
// 20, 20 + step, ..., 620.
double ColumnPaceMs(const Program& program);

// Waits for one column's share of the sweep (nothing when the sweep duration is 0).
void PaceColumn(Program& program);

}  // namespace curvarium
