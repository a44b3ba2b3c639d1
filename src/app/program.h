#pragma once
// Everything that lives for the whole run, in one record that the program's procedures share.
// A test creates a fresh one over a fresh PC.

#include <string>

#include "app/display_profile.h"
#include "app/main_key_loop.h"
#include "expr/compiled_expression.h"
#include "graph/plot_state.h"
#include "graph/screen_buffers.h"
#include "graph/study_state.h"
#include "graph/virtual_plane.h"
#include "platform/pc.h"
#include "study/result_lists.h"
#include "ui/line_editor.h"
#include "ui/plot_parameters.h"

namespace curvarium {

struct Program {
    explicit Program(Pc& pc, std::string commandLine = {})
        : pc(pc), commandLine(std::move(commandLine)) {}

    Pc& pc;
    std::string commandLine;  // the command-line tail as typed

    DisplayProfile profile;
    StartOptions options;
    PlotParameters params;
    MenuCursor cursor;

    float evalStatus = 0;  // the shared status cell
    CompiledExpression expression;
    LineEditor editor;

    VirtualPlane plane;
    PlotState plot;
    ColumnTables columns;
    ScreenBuffers buffers;
    StudyState study;
    ResultLists results;

    // How long one function's trace (and a study's scan) should take when a person watches it in
    // a window, so that ESC can interrupt it; 0 = as fast as the machine can.
    double sweepDurationMs = 0;
};

}  // namespace curvarium
