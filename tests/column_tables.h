#pragma once
// Hand-made column tables of one function on the default axes (X from -7.5 to 7.5, unit 1:
// column 320 is x = 0, one column is 1/40), seen through a ColumnView as the studies read them.

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "study/column_view.h"

namespace curvarium::testing {

inline constexpr std::size_t kColumnCount = kLastColumn - kFirstColumn + 1;

// The tables live on the heap with exactly one cell per column 20..620, so that a read outside
// them is caught by the address sanitizer. The view points into them: no copies.
struct ColumnTables {
    std::vector<float> values = std::vector<float>(kColumnCount, 0.0f);
    std::vector<char> flags = std::vector<char>(kColumnCount, ' ');
    ColumnView view;

    explicit ColumnTables(int step = 1) {
        view.values = values.data();
        view.flags = flags.data();
        view.step = step;
    }
    ColumnTables(const ColumnTables&) = delete;
    ColumnTables& operator=(const ColumnTables&) = delete;

    ColumnTables& Set(int column, float value) {
        values[static_cast<std::size_t>(column - kFirstColumn)] = value;
        return *this;
    }
    // A column without image: marked "N", value 0 as the plot engine leaves it.
    ColumnTables& None(int column) {
        flags[static_cast<std::size_t>(column - kFirstColumn)] = 'N';
        return Set(column, 0);
    }
};

// The columns of f as the plot engine stores them: f at the column's x in 32-bit floats, the
// value rounded to a float, and "N" where f has no finite image.
struct Plotted : ColumnTables {
    explicit Plotted(const std::function<double(double)>& f, int step = 1) : ColumnTables(step) {
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            const double y = f(static_cast<float>(c - 320) / 40.0f);
            if (std::isfinite(y)) {
                Set(c, static_cast<float>(y));
            } else {
                None(c);
            }
        }
    }
};

}  // namespace curvarium::testing
