#pragma once
// The columns of the function being plotted, evaluated in one batch when its tracing starts (or
// resumes): each column then takes its value from the batch instead of evaluating on its own.

#include <array>

#include "core/plot_state.h"

namespace curvarium {

struct Program;

struct ColumnBatch {
    static constexpr int kColumns = kLastColumn - kFirstColumn + 1;
    // Indexed by virtual column - 20; `held` marks the columns the batch evaluated.
    std::array<bool, kColumns> held{};
    std::array<float, kColumns> x{};
    std::array<float, kColumns> value{};
    std::array<bool, kColumns> defined{};
};

// The world x of a virtual column.
float ColumnWorldX(const Program& program, float plotColumn);

// Evaluates program.expression at every column that tracing will visit after plot.plotColumn,
// up to column 620, in one call.
void EvaluateRemainingColumns(const Program& program, ColumnBatch& batch);

// The evaluation of the column at x with the status protocol of EvaluateExpression: the value
// when the batch holds this column at this x and it is defined there; the failure trap, exactly
// as a failed evaluation would call it, when it is not; EvaluateExpression itself for a column the
// batch does not hold.
void EvaluateColumn(Program& program, const ColumnBatch& batch, float plotColumn, float x,
                    float& result);

}  // namespace curvarium
