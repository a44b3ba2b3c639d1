#pragma once
// The six axis parameters, the eleven field texts and the place of each field on the menu screen.

#include <array>
#include <string>

namespace curvarium {

struct MenuField {
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    int width() const { return lastColumn - firstColumn + 1; }
};

inline constexpr int kFieldCount = 11;
inline constexpr int kFirstFunctionField = 7;

struct PlotParameters {
    float xLeft = -7.5f;
    float xRight = 7.5f;
    float xUnit = 1;
    float yLower = -4;
    float yUpper = 4;
    float yUnit = 1;
    std::array<std::string, kFieldCount + 1> fieldText;  // 1..11, code page 437
    std::array<std::string, kFieldCount + 1> drawnText;  // 1..11
};

}  // namespace curvarium
