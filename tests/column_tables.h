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
        view.values = values;
        view.flags = flags;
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

// An X axis as the plot parameters and the axes leave it: OriginX and xUnit.
struct XAxis {
    float originX;
    float xUnit;
};

inline constexpr XAxis kDefaultXAxis{320, 1};
// Axes whose numbers a float does not hold exactly, as typing their ends on the menu leaves them
// (X left first, then X right; each unit (right - left) / 15 to four decimals, the origin
// 20 + |left| * 600 / |right - left|). Worked out apart from the program, by a few lines of
// Python that round every step to a 32-bit float in the written order (struct.pack("f")): the
// same way the expected values of the tests on these axes were found.
inline constexpr XAxis kXFromMinus8p2To4{423.2786865234375f, 0.8133f};
inline constexpr XAxis kXFromMinus2To5{191.42857360839844f, 0.4667f};

// The world x of a column on the axis, (c - OriginX) * xUnit / 40 in singles, in this order.
inline float ColumnXOn(const XAxis& axis, int column) {
    float t = static_cast<float>(column) - axis.originX;
    t = t * axis.xUnit;
    return t / 40.0f;
}

// X*SEN(X)/2 and X^2/3 as the evaluator works them out: the sine in double rounded once, every
// operation rounded to a single, left to right.
inline double XSinXHalf(double x) {
    const auto v = static_cast<float>(x);
    const auto sine = static_cast<float>(std::sin(static_cast<double>(v)));
    const float product = v * sine;
    return product / 2.0f;
}
inline double XSquaredThird(double x) {
    const auto v = static_cast<float>(x);
    const float square = v * v;
    return square / 3.0f;
}

// The columns of f as the plot engine stores them: f at the column's x in 32-bit floats, the
// value rounded to a float, and "N" where f has no finite image.
struct Plotted : ColumnTables {
    explicit Plotted(const std::function<double(double)>& f, int step = 1,
                     const XAxis& axis = kDefaultXAxis)
        : ColumnTables(step) {
        view.originX = axis.originX;
        view.xUnit = axis.xUnit;
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            const double y = f(ColumnXOn(axis, c));
            if (std::isfinite(y)) {
                Set(c, static_cast<float>(y));
            } else {
                None(c);
            }
        }
    }
};

}  // namespace curvarium::testing
