#pragma once
// Per-column results of the last study: points found, and the values of a derived curve.

#include <array>

#include "core/plot_state.h"

namespace curvarium {

// The values of ResultY that stand for an infinite limit: "lim = ±∞" at an isolated column
// without image whose neighbours are far apart, and "Posib. discon. ±∞" where the curve leaves
// the window on one side and comes back on the other.
inline constexpr float kInfiniteLimit = 1000000;
inline constexpr float kPossibleInfinite = 1100000;

// What the discontinuity scan found at a column. The report goes by this, not by the value in
// ResultY, so that a real limit equal to one of the values above is printed as the number it is.
enum class LimitKind : char { Limit, InfiniteLimit, PossibleInfinite };

struct ResultLists {
    static constexpr std::size_t kColumns = kLastColumn - kFirstColumn + 1;
    std::array<float, kColumns> resultX{};
    std::array<float, kColumns> resultY{};
    std::array<char, kColumns> derivedMarks{};
    // Whether the last study that lists points found one at the column. The report lists these
    // only: a column without image keeps its "N" mark for good, so the mark alone cannot tell a
    // discontinuity found by the last scan from one that no study has looked at.
    std::array<bool, kColumns> listed{};
    std::array<LimitKind, kColumns> limitKinds{};

    float& x(int column) { return resultX[static_cast<std::size_t>(column - kFirstColumn)]; }
    float& y(int column) { return resultY[static_cast<std::size_t>(column - kFirstColumn)]; }
    char& mark(int column) { return derivedMarks[static_cast<std::size_t>(column - kFirstColumn)]; }
    bool& pointAt(int column) { return listed[static_cast<std::size_t>(column - kFirstColumn)]; }
    LimitKind& limitKind(int column) {
        return limitKinds[static_cast<std::size_t>(column - kFirstColumn)];
    }

    ResultLists() { derivedMarks.fill(' '); }
};

}  // namespace curvarium
