#pragma once
// Reading, formatting and checking the axis parameters, and the field table of the menu screen.

#include <array>
#include <string>
#include <string_view>

#include "core/plot_parameters.h"

namespace curvarium {

struct Program;

// The fixed table of the eleven input fields (index 0 unused).
const std::array<MenuField, kFieldCount + 1>& MenuFields();

// Puts the six numbers back to their start values (texts are not touched).
void SetDefaultParameters(PlotParameters& params);

// The longest leading part of text that forms a decimal number ("-", digits with at most one
// ".", an exponent "E" with optional sign and digits), or 0 when there is none. A number beyond
// the single range reads as 0.
float ReadNumber(std::string_view text);

void ParseParameters(Program& program);
// Writes NumberText of the six numbers into texts[1..6], in field order.
void FormatParameterTexts(const PlotParameters& params,
                          std::array<std::string, kFieldCount + 1>& texts);
void FormatParameters(Program& program);
// Restores impossible axis values, keeps unit and range consistent, reformats and reprints
// fields 1 to 6.
void ValidateParameters(Program& program);
// Writes fields 1 to 6 in black on the menu's light grey, each followed by 12 blanks that erase
// what a longer old text left behind.
void PrintParameterFields(Program& program);

}  // namespace curvarium
