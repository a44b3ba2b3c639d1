/*
 * Reads and checks typed limits, evaluates a function at them and converts world coordinates to
 * positions on the graph. A read goes through AskNumber, then a check that yields a LimitFault,
 * then Refuse with the message for that fault. The checks themselves touch no program state, while
 * the readers and MarkLimit leave the reason for a failure in studyOutcome and its text on the
 * status row. Callers can therefore return at once on false.
 */
#include "study/limits.h"

#include <string>

#include "core/program.h"
#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "study/study_lines.h"
#include "ui/number_format.h"

namespace curvarium {
namespace {

constexpr float kTopRow = 20;
constexpr float kBottomRow = 368;

bool WithinGraph(float value, float xLeft, float xRight) {
    return xLeft <= value && value <= xRight;
}

// Prints the label, reads the number and says whether it was read (not left with ESC).
bool AskNumber(Program& program, std::string_view label, int inputColumn, float& value,
               bool& readable) {
    PrintOnStatusRow(program, 1, Cp437(label));
    ReadStudyNumber(program, inputColumn);
    // After ESC value and readable are left untouched, and no check is made.
    if (program.study.studyOutcome == StudyOutcome::kBackToMenu) return false;
    value = program.study.studyNumber;
    // The test needs the typed text, so it is made while the editor's buffer still holds it.
    readable = IsReadableNumber(value, program.editor.buffer);
    return true;
}

void Refuse(Program& program, std::string_view message) {
    program.study.studyOutcome = StudyOutcome::kMessageToRead;
    PrintOnStatusRow(program, 1, Cp437(message));
}

}  // namespace

bool IsReadableNumber(float value, std::string_view typed) {
    return value != 0 || typed == "0";
}

// The order decides the message. For an unreadable text read as 0, a graph from 2 to 8 gives
// OutsideGraph, while one from -5 to 5 gives Unreadable.
LimitFault CheckLowerLimit(float value, bool readable, float xLeft, float xRight) {
    if (!WithinGraph(value, xLeft, xRight)) return LimitFault::OutsideGraph;
    if (!readable) return LimitFault::Unreadable;
    return LimitFault::None;
}

// With lower = 3 on a graph from -5 to 5, a typed 7 is OutsideGraph, but -9 is BelowLower although
// it is off the graph as well. A limit equal to the lower one is accepted.
LimitFault CheckUpperLimit(float value, bool readable, float xLeft, float xRight, float lower) {
    if (!readable) return LimitFault::Unreadable;
    if (value < lower) return LimitFault::BelowLower;
    if (!WithinGraph(value, xLeft, xRight)) return LimitFault::OutsideGraph;
    return LimitFault::None;
}

std::string_view LowerLimitMessage(LimitFault fault) {
    return fault == LimitFault::OutsideGraph ? "Valor de la x fuera de la gráfica"
                                             : "Valor de la x inferior incorrecto";
}

std::string_view UpperLimitMessage(LimitFault fault) {
    switch (fault) {
        case LimitFault::BelowLower:
            return "Valor superior mayor que el inferior";
        case LimitFault::OutsideGraph:
            return "Valor de la x fuera de la gráfica";
        default:
            return "Valor de la x superior incorrecto";
    }
}

// The number is stored in value before it is checked, so value also changes when the limit is
// refused; use it only after true.
bool ReadLowerLimit(Program& program, std::string_view label, int inputColumn, float& value) {
    bool readable = false;
    if (!AskNumber(program, label, inputColumn, value, readable)) return false;
    const PlotParameters& p = program.params;
    const LimitFault fault = CheckLowerLimit(value, readable, p.xLeft, p.xRight);
    if (fault == LimitFault::None) return true;
    Refuse(program, LowerLimitMessage(fault));
    return false;
}

bool ReadUpperLimit(Program& program, std::string_view label, int inputColumn, float lower,
                    float& value) {
    bool readable = false;
    if (!AskNumber(program, label, inputColumn, value, readable)) return false;
    const PlotParameters& p = program.params;
    const LimitFault fault = CheckUpperLimit(value, readable, p.xLeft, p.xRight, lower);
    if (fault == LimitFault::None) return true;
    Refuse(program, UpperLimitMessage(fault));
    return false;
}

// An expression must have been compiled beforehand. The status is set to kEvaluating before the
// call because any other status afterwards is taken as "no image"; without the reset an earlier
// failure would be mistaken for one at this x.
std::optional<float> EvaluateAt(Program& program, float x) {
    float y = 0;
    program.evalStatus = status::kEvaluating;
    EvaluateExpression(program, x, y);
    if (program.evalStatus != status::kEvaluating) return std::nullopt;
    return y;
}

// Compiles the slot's text on every call, so it does not depend on which function was compiled
// before. To evaluate one function at many x, compile once and call EvaluateAt.
std::optional<float> EvaluateSlotAt(Program& program, int slot, float x) {
    CompileExpression(program, program.params.fieldText[static_cast<std::size_t>(slot)]);
    return EvaluateAt(program, x);
}

void ReportNoImageAt(Program& program, float x, std::string_view rest) {
    program.study.studyOutcome = StudyOutcome::kMessageToRead;
    PrintOnStatusRow(program, 1, "x=" + FormatNumber(x) + Cp437(rest));
}

// Rows grow downwards, so the top limit is the smaller number. With originY 200, unitSpacingY 40,
// yUnit 1 and yScale 2, y = 3 gives (200 - 120) / 2 = row 40, while y = 10 gives -100 and is
// raised to 20 / 2 = 10.
float ClampedPixelRow(const Program& program, float y) {
    const float yScale = program.profile.yScale;
    float t = y * program.plane.unitSpacingY;
    t = t / program.params.yUnit;
    float row = program.plane.originY - t;
    row = row / yScale;
    const float bottom = kBottomRow / yScale;
    const float top = kTopRow / yScale;
    if (row > bottom) row = bottom;
    if (row < top) row = top;
    return row;
}

// The function is evaluated at the typed x itself, not at the nearest plotted column, and nothing
// is drawn when it has no image.
bool MarkLimit(Program& program, int slot, float x, std::string_view rest) {
    const std::optional<float> y = EvaluateSlotAt(program, slot, x);
    if (!y) {
        ReportNoImageAt(program, x, rest);
        return false;
    }
    DrawLimitLine(program, x, *y);
    return true;
}

// With unitSpacingX 60, xUnit 2 and originX 320, x = 2 lies at 2 * 60 / 2 + 320 = 380.
float VirtualColumnOf(const Program& program, float x) {
    float u = x * program.plane.unitSpacingX;
    u = u / program.params.xUnit;
    return u + program.plane.originX;
}

void DrawLimitLine(Program& program, float x, float y) {
    const VirtualPlane& plane = program.plane;
    const float xScale = program.profile.xScale;
    const float u = VirtualColumnOf(program, x);
    DrawStudyLine(program, u / xScale, ClampedPixelRow(program, y), u / xScale,
                  plane.originY / program.profile.yScale);
}

}  // namespace curvarium
