#include "graph/graph_save.h"

#include <cmath>

#include "core/program.h"
#include "graph/axes.h"
#include "graph/plot_colours.h"

namespace curvarium {
namespace {

constexpr int kStripWidth = 160;

// Puts the saved strips back; false when they do not hold a whole graph.
bool PutStripsBack(Program& program) {
    auto& strips = program.buffers.graphStrips;
    const int count = IsSixteenColourMode(program.profile) ? 4 : 1;
    for (int i = 0; i < count; ++i) {
        const auto& strip = strips[static_cast<std::size_t>(i)];
        if (!strip || !strip->holdsImage) return false;
    }
    for (int i = 0; i < count; ++i)
        program.pc.PutRect(kStripWidth * i, 0, *strips[static_cast<std::size_t>(i)],
                           PutMode::Replace);
    return true;
}

bool OutsideBand(float y) {
    return y <= 20 || y >= 380;
}

// Draws the axes and every plotted curve again from the column tables, each in the colour it
// was plotted in. Segments are not clamped to the band as in the live plot, and the first and
// last step of each curve are not drawn.
void RedrawGraph(Program& program) {
    const DisplayProfile& profile = program.profile;
    const PlotState& plot = program.plot;
    VirtualPlane& plane = program.plane;
    const int step = profile.pixelStep;

    program.pc.ClearScreen();
    DrawAxes(program);
    plane.plotColour = FirstPlotColourSeed(profile);
    float ordinal = 1;
    for (int slot = kFirstSlot; slot <= kLastSlot && ordinal <= plot.plottedCount; ++slot) {
        if (program.params.fieldText[static_cast<std::size_t>(slot)].empty()) continue;
        plane.plotColour = NextPlotColour(profile, plane.plotColour);
        const bool interrupted = ordinal == plot.plottedCount && plot.graphState != 2;
        const int endColumn =
            interrupted ? static_cast<int>(std::lround(plot.plotColumn)) : kLastColumn - step;
        std::int16_t run = 0;
        for (int c = kFirstColumn + step; c <= endColumn; c += step) {
            if (program.columns.flags.at(slot, c) == 'N') {
                run = 0;
                continue;
            }
            run = static_cast<std::int16_t>(run + 1);
            if (run <= 1) continue;
            float t = program.columns.values.at(slot, c - step) * plane.unitSpacingY;
            t = t / program.params.yUnit;
            const float yp = plane.originY - t;
            t = program.columns.values.at(slot, c) * plane.unitSpacingY;
            t = t / program.params.yUnit;
            const float yc = plane.originY - t;
            if (OutsideBand(yp) && OutsideBand(yc)) continue;
            DrawVirtualLine(program, static_cast<float>(c - step), yp, static_cast<float>(c), yc);
        }
        ordinal = ordinal + 1;
    }
}

}  // namespace

void SaveGraph(Program& program) {
    const DisplayProfile& profile = program.profile;
    auto& strips = program.buffers.graphStrips;
    if (IsSixteenColourMode(profile)) {
        for (std::size_t k = 0; k < strips.size(); ++k) {
            auto& strip = strips[k];
            if (!strip) continue;
            const int i = static_cast<int>(k);
            program.pc.SaveRect(kStripWidth * i, 0, kStripWidth * i + kStripWidth - 1,
                                profile.maxPixelY, *strip);
        }
        return;
    }
    if (strips[0]) program.pc.SaveRect(0, 0, ScreenWidth(profile) - 1, 199, *strips[0]);
}

void RestoreGraph(Program& program) {
    // A missing or empty strip (no graph saved yet) is redrawn rather than left blank.
    if (program.options.screenSaveEnabled && PutStripsBack(program)) return;
    RedrawGraph(program);
}

}  // namespace curvarium
