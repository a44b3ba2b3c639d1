#pragma once
// Everything that lives for the whole run, in one record that the program's procedures share.
// A test creates a fresh one over a fresh PC.

#include <string>

#include "core/compiled_expression.h"
#include "core/display_profile.h"
#include "core/field_keeping.h"
#include "core/line_editor_state.h"
#include "core/menu_cursor.h"
#include "core/plot_parameters.h"
#include "core/plot_state.h"
#include "core/result_lists.h"
#include "core/screen_buffers.h"
#include "core/study_procedures.h"
#include "core/study_state.h"
#include "core/virtual_plane.h"
#include "platform/pc/pc.h"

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
    StudyProcedures studies;  // filled at start-up
    FieldKeeping keeping;     // the fields put in at the start and handed out at each change
    ResultLists results;

    // How long one function's trace (and a study's scan) should take when a person watches it in
    // a window, so that ESC can interrupt it; 0 = as fast as the machine can.
    double sweepDurationMs = 0;
};

}  // namespace curvarium
