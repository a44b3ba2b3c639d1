#include "ui/parameter_input.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/failure_trap.h"
#include "core/program.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {

const std::array<MenuField, kFieldCount + 1>& MenuFields() {
    static const std::array<MenuField, kFieldCount + 1> fields = {{
        {0, 0, 0},
        {6, 57, 63},
        {7, 57, 63},
        {8, 57, 63},
        {10, 57, 63},
        {11, 57, 63},
        {12, 57, 63},
        {14, 25, 74},
        {15, 25, 74},
        {16, 25, 74},
        {17, 25, 74},
        {18, 25, 74},
    }};
    return fields;
}

void SetDefaultParameters(PlotParameters& params) {
    params.xLeft = -7.5f;
    params.xRight = 7.5f;
    params.xUnit = 1;
    params.yLower = -4;
    params.yUpper = 4;
    params.yUnit = 1;
}

float ReadNumber(std::string_view text) {
    std::size_t i = 0;
    auto digit = [&](std::size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t mantissaStart = i;
    bool anyDigit = false;
    while (digit(i)) ++i, anyDigit = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (digit(i)) ++i, anyDigit = true;
    }
    if (!anyDigit) return 0;
    std::size_t end = i;
    // Only a capital E: every text the program reads was typed through the upper-casing keys.
    if (i < text.size() && text[i] == 'E') {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (digit(k)) {
            while (digit(k)) ++k;
            end = k;
        }
    }
    (void)mantissaStart;
    std::string number(text.substr(0, end));
    // Straight to the nearest single: going through a double would round twice.
    float single = std::strtof(number.c_str(), nullptr);
    if (!std::isfinite(single)) return 0;
    return single;
}

void ParseParameters(Program& program) {
    auto& p = program.params;
    p.xLeft = ReadNumber(p.fieldText[1]);
    p.xRight = ReadNumber(p.fieldText[2]);
    p.xUnit = ReadNumber(p.fieldText[3]);
    p.yLower = ReadNumber(p.fieldText[4]);
    p.yUpper = ReadNumber(p.fieldText[5]);
    p.yUnit = ReadNumber(p.fieldText[6]);
}

void FormatParameterTexts(const PlotParameters& p,
                          std::array<std::string, kFieldCount + 1>& texts) {
    texts[1] = NumberText(p.xLeft);
    texts[2] = NumberText(p.xRight);
    texts[3] = NumberText(p.xUnit);
    texts[4] = NumberText(p.yLower);
    texts[5] = NumberText(p.yUpper);
    texts[6] = NumberText(p.yUnit);
}

void FormatParameters(Program& program) {
    FormatParameterTexts(program.params, program.params.fieldText);
}

namespace {

// The lower end of an axis must lie in [-30000, 0], the upper end in [0, 30000], not both 0.
void CheckRange(float& lower, float& upper, float lower0, float upper0) {
    if (lower > 0 || lower < -30000 || (lower == 0 && upper == 0)) lower = lower0;
    if (upper < 0 || upper > 30000 || (lower == 0 && upper == 0)) upper = upper0;
}

void CheckUnit(float& unit, float unit0) {
    if (!(unit > 0) || unit > 2000) unit = unit0;
}

// A range rescaled about the origin so that it spans `units` of the new unit. A range so narrow
// that the factor overflows the single range is an arithmetic fault: the trap has its say and
// the rescale is skipped, so the range stays as it was rather than becoming infinite. A unit so
// small that both ends would round to 0 is refused like any other impossible value: an axis of
// no length cannot be drawn.
void Rescale(Program& program, float& unit, float unit0, float& lower, float& upper, float lower0,
             float upper0, float units) {
    float span0 = upper0 - lower0;
    float ratio = unit / span0;
    float f = ratio * units;
    float newUpper = upper0 * f;
    float newLower = lower0 * f;
    if (!std::isfinite(newUpper) || !std::isfinite(newLower)) {
        FailureTrap(program);
        return;
    }
    const float roundedUpper = RoundForDisplay(newUpper);
    const float roundedLower = RoundForDisplay(newLower);
    if (roundedUpper == 0 && roundedLower == 0) {
        unit = unit0;
        return;
    }
    upper = roundedUpper;
    lower = roundedLower;
}

// (upper - lower) / units to the nearest multiple of 0.0001, ties to even.
float UnitFromRange(float lower, float upper, float units) {
    float span = upper - lower;
    float unit = span / units;
    return RoundToStep(unit, 10000.0f);
}

}  // namespace

void ValidateParameters(Program& program) {
    auto& p = program.params;
    const float xLeft0 = p.xLeft, xRight0 = p.xRight, xUnit0 = p.xUnit;
    const float yLower0 = p.yLower, yUpper0 = p.yUpper, yUnit0 = p.yUnit;
    ParseParameters(program);
    CheckRange(p.xLeft, p.xRight, xLeft0, xRight0);
    CheckRange(p.yLower, p.yUpper, yLower0, yUpper0);
    CheckUnit(p.xUnit, xUnit0);
    CheckUnit(p.yUnit, yUnit0);

    if (p.xUnit != xUnit0) {
        Rescale(program, p.xUnit, xUnit0, p.xLeft, p.xRight, xLeft0, xRight0, 15);
    } else if (p.yUnit != yUnit0) {
        Rescale(program, p.yUnit, yUnit0, p.yLower, p.yUpper, yLower0, yUpper0, 8);
    } else if (p.xLeft != xLeft0 || p.xRight != xRight0) {
        p.xUnit = UnitFromRange(p.xLeft, p.xRight, 15);
    } else if (p.yLower != yLower0 || p.yUpper != yUpper0) {
        p.yUnit = UnitFromRange(p.yLower, p.yUpper, 8);
    }

    FormatParameters(program);
    PrintParameterFields(program);
}

void PrintParameterFields(Program& program) {
    program.pc.SetColour(0, 7);
    const auto& fields = MenuFields();
    for (std::size_t f = 1; f <= 6; ++f) {
        program.pc.Locate(fields[f].row, fields[f].firstColumn);
        program.pc.Print(program.params.fieldText[f] + std::string(12, ' '));
    }
}

}  // namespace curvarium
