/*
 * Evaluates the columns still to be traced in one call and later hands the results out one at a
 * time. EvaluateRemainingColumns fills the batch from the current plot column onwards, and
 * EvaluateColumn looks each column up by its slot. A batch belongs to one compiled expression: the
 * lookup checks the column and its x, but not the expression.
 */
#include "graph/column_batch.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/failure_trap.h"
#include "core/program.h"
#include "expr/column_evaluator.h"
#include "expr/evaluator.h"

namespace curvarium {

namespace {

// The batch slot of a virtual column, or -1 outside 20..620.
int BatchIndex(float plotColumn) {
    const long column = std::lround(plotColumn);
    if (column < kFirstColumn || column > kLastColumn) return -1;
    return static_cast<int>(column - kFirstColumn);
}

}  // namespace

// Inverts the plot's horizontal mapping: with origin 320, spacing 30 and an xUnit of 1, column 350
// gives 30 * 1 / 30 = 1.
float ColumnWorldX(const Program& program, float plotColumn) {
    float offset = plotColumn - program.plane.originX;
    offset = offset * program.params.xUnit;
    return offset / program.plane.unitSpacingX;
}

void EvaluateRemainingColumns(const Program& program, ColumnBatch& batch) {
    batch.held.fill(false);
    std::array<float, ColumnBatch::kColumns> xs;
    std::array<int, ColumnBatch::kColumns> slots;
    std::size_t count = 0;
    // The same walk as the tracing loop, so the columns and their x are the same floats.
    const auto step = static_cast<float>(program.profile.pixelStep);
    float column = program.plot.plotColumn;
    while (column < kLastColumn && count < xs.size()) {
        column = column + step;
        const int index = BatchIndex(column);
        // The last step can pass 620: with a step of 7, 615 goes on to 622, which has no slot and
        // is left out.
        if (index < 0) continue;
        xs[count] = ColumnWorldX(program, column);
        slots[count] = index;
        ++count;
    }
    std::array<float, ColumnBatch::kColumns> values{};
    std::array<bool, ColumnBatch::kColumns> defined{};
    EvaluateColumns(program.expression, std::span(xs.data(), count),
                    std::span(values.data(), count), std::span(defined.data(), count));
    for (std::size_t i = 0; i < count; ++i) {
        const auto slot = static_cast<std::size_t>(slots[i]);
        batch.held[slot] = true;
        batch.x[slot] = xs[i];
        batch.value[slot] = values[i];
        batch.defined[slot] = defined[i];
    }
}

void EvaluateColumn(Program& program, const ColumnBatch& batch, float plotColumn, float x,
                    float& result) {
    const int index = BatchIndex(plotColumn);
    const auto slot = static_cast<std::size_t>(index);
    // The index test comes first, so the slot made from -1 is never used. Comparing bits accepts
    // only the identical float, whereas == would also match 0 with -0.
    if (index < 0 || !batch.held[slot] ||
        std::bit_cast<std::uint32_t>(batch.x[slot]) != std::bit_cast<std::uint32_t>(x)) {
        EvaluateExpression(program, x, result);
        return;
    }
    if (batch.defined[slot])
        result = batch.value[slot];
    else
        FailureTrap(program);
}

}  // namespace curvarium
