#pragma once
// The start every graph benchmark shares: the program brought as far as the menu screen would
// bring it, and a plot run up to the study-menu line.

#include "app/startup.h"
#include "core/program.h"
#include "graph/allocate_screen_buffers.h"
#include "graph/plot_engine.h"
#include "platform/pc/host.h"
#include "ui/parameter_input.h"

namespace curvarium::bench {

// Display profile chosen, screen buffers allocated under the allocation guard, and the parameter
// fields showing the default axes.
inline void StartAtMenu(Program& program) {
    ChooseDisplayProfile(program);
    program.evalStatus = status::kAllocationGuard;
    AllocateScreenBuffers(program);
    program.evalStatus = status::kOk;
    FormatParameters(program);
}

// Plots the functions in the parameter fields; the run ends where the study menu waits for its
// first key.
inline void PlotToStudyMenu(Program& program) {
    try {
        StartPlot(program);
    } catch (const RunEnded&) {
    }
}

}  // namespace curvarium::bench
