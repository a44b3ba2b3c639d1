#pragma once
// Two hand-made column tables over the default axes (or another X axis), seen as the two-function
// studies see them.

#include <array>
#include <functional>

#include "column_tables.h"
#include "study/column_view.h"

namespace curvarium::testing {

inline constexpr std::size_t kPairColumns = kLastColumn - kFirstColumn + 1;

struct PairTables {
    XAxis axis;
    std::array<float, kPairColumns> values1{}, values2{};
    std::array<char, kPairColumns> flags1{}, flags2{};
    ColumnView first, second;

    explicit PairTables(int step = 1, const XAxis& xAxis = kDefaultXAxis) : axis(xAxis) {
        flags1.fill(' ');
        flags2.fill(' ');
        first.values = values1;
        first.flags = flags1;
        second.values = values2;
        second.flags = flags2;
        first.step = second.step = step;
        first.originX = second.originX = xAxis.originX;
        first.xUnit = second.xUnit = xAxis.xUnit;
    }

    static std::size_t Index(int column) { return static_cast<std::size_t>(column - kFirstColumn); }

    // Fills a table with f(x) at each column's world x ((c - 320) / 40 with the default axes);
    // a column where f gives nothing is marked "N".
    void Fill(std::array<float, kPairColumns>& values, std::array<char, kPairColumns>& flags,
              const std::function<bool(float, float&)>& f) const {
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            const float x = ColumnXOn(axis, c);
            float y = 0;
            if (f(x, y)) {
                values[Index(c)] = y;
            } else {
                flags[Index(c)] = 'N';
            }
        }
    }
    void FillFirst(const std::function<bool(float, float&)>& f) { Fill(values1, flags1, f); }
    void FillSecond(const std::function<bool(float, float&)>& f) { Fill(values2, flags2, f); }
};

}  // namespace curvarium::testing
