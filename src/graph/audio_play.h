#pragma once
// The audio graph on the graph screen: F2 plays the curves shown, and the walks and the studies
// sound their cursor and their points. All of it only when the user turned the audio graph on
// (CURVARIUM_AUDIO=on, the page's ?audio=1 or its switch); otherwise each call does nothing.

#include "graph/audio_graph.h"

namespace curvarium {

struct Program;
struct Key;

// The column tables of a plotted function's slot with the axes, as the audio graph plays them.
CurveColumns PlottedCurve(const Program& program, int slot);

// The key that plays the graph: F2, which no screen of the program reads otherwise.
bool IsListenKey(Program& program, const Key& key);

// Plays the curves on the screen one after the other, each announced by its name first: the
// derived curve after the study F, G or H drew it, otherwise every plotted function, F(x) to
// J(x). Waits until they have played; ESC stops them, any other key is let go by.
void ListenToGraph(Program& program);

// A walk's cursor stands at y over a virtual column: a short tone there.
void SoundCursor(Program& program, float y, float column);

// A study pauses at a point it found at a column: the sound of that kind of point (the kind
// follows from the study running), at the value of the first active function there.
void SoundPausePoint(Program& program, int column);

}  // namespace curvarium
