#include "graph/plot_engine.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/program.h"
#include "expr/compiler.h"
#include "graph/axes.h"
#include "graph/column_batch.h"
#include "graph/graph_save.h"
#include "graph/plot_colours.h"
#include "graph/plot_pace.h"
#include "graph/readout.h"
#include "graph/study_menu.h"
#include "graph/study_prompts.h"
#include "ui/graphics_mode.h"
#include "ui/parameter_input.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

// Function curves are drawn only strictly between these virtual rows.
constexpr float kBandTop = 20;
constexpr float kBandBottom = 380;

bool InsideBand(float y) {
    return y > kBandTop && y < kBandBottom;
}

int ColumnIndex(float plotColumn) {
    return static_cast<int>(std::lround(plotColumn));
}

float VirtualRow(const Program& program, float y) {
    float t = y * program.plane.unitSpacingY;
    t = t / program.params.yUnit;
    return program.plane.originY - t;
}

// The segment from the previous point to the current one, with an end outside the band moved
// vertically onto the band's edge; nothing when both ends are outside, so a jump across the band
// between two columns leaves no vertical streak.
void DrawClippedSegment(Program& program, float xp, float yp, float xc, float yc) {
    const bool previousInside = InsideBand(yp);
    const bool currentInside = InsideBand(yc);
    if (previousInside && currentInside) {
        DrawVirtualLine(program, xp, yp, xc, yc);
    } else if (currentInside) {
        if (yp <= kBandTop) DrawVirtualLine(program, xp, kBandTop, xc, yc);
        if (yp >= kBandBottom) DrawVirtualLine(program, xp, kBandBottom, xc, yc);
    } else if (previousInside) {
        if (yc <= kBandTop) DrawVirtualLine(program, xp, yp, xc, kBandTop);
        if (yc >= kBandBottom) DrawVirtualLine(program, xp, yp, xc, kBandBottom);
    }
}

void SetProgressDot(Program& program, int colour) {
    const DisplayProfile& p = program.profile;
    const float px = program.plot.plotColumn / p.xScale;
    const float py = program.plane.originY / p.yScale;
    program.pc.SetPixel(px, py, colour);
}

// Evaluates (from the function's batch), records, reports and draws one column.
void PlotNextColumn(Program& program, const ColumnBatch& batch) {
    PlotState& plot = program.plot;
    VirtualPlane& plane = program.plane;
    const std::int16_t step = program.profile.pixelStep;

    plot.plotColumn = plot.plotColumn + step;
    SetProgressDot(program, static_cast<int>(program.profile.studyColour));

    const float x = ColumnWorldX(program, plot.plotColumn);
    EvaluateColumn(program, batch, plot.plotColumn, x, plot.value);
    const float y = plot.value;

    // "f(x)=" and the value or the message, in a buffer of its own: no string is built per column.
    char readout[64];
    std::size_t length = 0;
    auto append = [&](std::string_view text) {
        text.copy(readout + length, text.size());
        length += text.size();
    };
    append("f(");
    append(PictureNumberChars(x).view());
    append(")=");
    SetProgressDot(program, static_cast<int>(plane.axisColour));

    const int c = ColumnIndex(plot.plotColumn);
    if (program.evalStatus != status::kEvaluating) {
        program.columns.flags.at(plot.currentSlot, c) = 'N';
        append("NO TIENE IMAGEN  ");
        program.evalStatus = status::kEvaluating;
        plot.runLength = 0;
    } else {
        program.columns.values.at(plot.currentSlot, c) = y;
        plot.runLength = static_cast<std::int16_t>(plot.runLength + 1);
        if (plot.runLength == 2) {
            append(PictureNumberChars(y).view());
            append("         ");
            DrawClippedSegment(program, plot.previousX, plot.previousY, plot.plotColumn,
                               VirtualRow(program, y));
            plot.runLength = 1;
        }
    }
    WriteReadout(program, 1, std::string_view(readout, length));
    plot.previousX = plot.plotColumn;
    plot.previousY = VirtualRow(program, y);  // meaningless after a column without image
}

enum class Interruption { None, Continue, BackToMenu };

// Takes one key if one is waiting; ESC offers to go on or back to the menu. Other keys are
// consumed and ignored.
Interruption LookAtKeyboard(Program& program) {
    auto key = program.pc.PollKey();
    if (!key || !key->IsChar(ch::kEsc)) return Interruption::None;
    AskContinueOrMenu(program);
    ForgetReadout(program);
    if (program.options.screenSaveEnabled) SaveGraph(program);
    return program.study.studyOutcome == StudyOutcome::kBackToMenu ? Interruption::BackToMenu
                                                                   : Interruption::Continue;
}

// Traces the current function up to column 620 from the column after PlotColumn. False when
// the user went back to the menu. The columns are evaluated in one batch first; each column then
// takes its value (or its fault) from it in turn.
// What the column just traced still needs from the host.
enum class HostTurn { Pace, Poll };

// Traces columns up to 620 as long as none needs the host: no pace to keep and a keyboard poll
// that the host said it can do without. Stops after the column that needs it, before its pace
// and its poll; nothing when the function is traced. Nothing in here can wait for the host, so
// the page need not make it able to stop (Asyncify) and it runs at full speed; kept out of line,
// so that it stays apart from the loop that gives the host its turns.
[[gnu::noinline]] std::optional<HostTurn> TraceWithoutTheHost(Program& program,
                                                              const ColumnBatch& batch) {
    while (program.plot.plotColumn < kLastColumn) {
        PlotNextColumn(program, batch);
        if (ColumnPaceMs(program) > 0) return HostTurn::Pace;
        if (!program.pc.PollQuietly()) return HostTurn::Poll;
    }
    return std::nullopt;
}

bool TraceRestOfFunction(Program& program) {
    ColumnBatch batch;
    EvaluateRemainingColumns(program, batch);
    // Column after column: trace, keep the pace, look at the keyboard. The columns that need
    // none of the host's time go by without a call; the host gets its turn where one does.
    while (const std::optional<HostTurn> turn = TraceWithoutTheHost(program, batch)) {
        if (*turn == HostTurn::Pace) PaceColumn(program);
        if (LookAtKeyboard(program) == Interruption::BackToMenu) return false;
    }
    return true;
}

void PrintCurrentText(Program& program) {
    program.pc.Locate(1, 1);
    program.pc.Print(program.plot.currentText);
}

void EraseCurrentTextAndReadout(Program& program) {
    const auto length = static_cast<std::size_t>(program.plot.currentTextLength);
    program.pc.Locate(1, 1);
    program.pc.Print(std::string(length, ' '));
    ClearStatusLine(program);
    ForgetReadout(program);
}

void FinishFunction(Program& program) {
    program.evalStatus = status::kOk;
    program.pc.Beep();
    EraseCurrentTextAndReadout(program);
}

// Starts the slot after CurrentSlot; false when its text is empty.
bool BeginNextFunction(Program& program) {
    PlotState& plot = program.plot;
    plot.currentSlot = static_cast<std::int16_t>(plot.currentSlot + 1);
    const std::string& text = program.params.fieldText[static_cast<std::size_t>(plot.currentSlot)];
    if (text.empty()) return false;

    plot.plottedCount = plot.plottedCount + 1;
    program.plane.plotColour = NextPlotColour(program.profile, program.plane.plotColour);
    plot.currentText = text;
    PrintCurrentText(program);
    plot.currentTextLength = static_cast<float>(text.size());
    CompileExpression(program, plot.currentText);
    program.evalStatus =
        status::kEvaluating;  // whatever the compiler left: the text compiled before
    plot.runLength = 0;
    plot.plotColumn = static_cast<float>(kFirstColumn - program.profile.pixelStep);
    return true;
}

void AllDone(Program& program) {
    program.plot.graphState = 2;
    program.plot.graphOnScreen = 1;
    if (program.options.screenSaveEnabled) SaveGraph(program);
    StudyMenu(program);
}

// Goes on with the functions after the current one (and first finishes the current one when
// resuming it), then opens the study menu. Returns when the user goes back to the menu screen.
void PlotRemainingFunctions(Program& program, bool resumeCurrent) {
    if (resumeCurrent) {
        if (!TraceRestOfFunction(program)) return;
        FinishFunction(program);
    }
    while (program.plot.currentSlot <= kLastSlot - 1) {
        if (!BeginNextFunction(program)) {
            EraseCurrentTextAndReadout(program);  // an empty slot: no beep
            continue;
        }
        if (!TraceRestOfFunction(program)) return;
        FinishFunction(program);
    }
    AllDone(program);
}

}  // namespace

void StartPlot(Program& program) {
    PlotState& plot = program.plot;
    program.columns.Empty();
    plot.graphState = 1;
    SetGraphicsMode(program);
    program.params.drawnText = program.params.fieldText;
    ParseParameters(program);
    program.pc.ClearScreen();
    DrawAxes(program);
    ForgetReadout(program);

    program.plane.plotColour = FirstPlotColourSeed(program.profile);
    plot.plottedCount = 0;
    plot.currentSlot = kFirstSlot - 1;
    PlotRemainingFunctions(program, false);
}

void ContinuePlot(Program& program) {
    ForgetReadout(program);
    PlotRemainingFunctions(program, true);
}

}  // namespace curvarium
