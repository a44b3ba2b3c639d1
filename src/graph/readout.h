#pragma once
// The running readout of the plot on the status row, and the "+###.###" picture it uses.

#include <string>
#include <string_view>

#include "ui/number_format.h"

namespace curvarium {

struct Program;

// value rounded to three decimals, right-aligned in 8 characters with the sign just before the
// first digit ("  -7.500", "  +0.250", "+123.457"). A value whose integer part has more than
// three digits does not fit the picture; it is shown whole behind a "%" and widens the field
// ("%+1234.568"), as BASIC's PRINT USING does. From 10 million on, where a single no longer
// carries three decimals, the digits are those of the exponent form ("%+1.234568E+07").
std::string PictureNumber(float value);
// The same into a fixed buffer, for the readout written at every column.
NumberChars PictureNumberChars(float value);

// Writes code page 437 text on the status row from the given column, cut at the row's end so the
// screen never scrolls. Only the cells that differ from what the readout wrote last are drawn
// again: the readout changes a few digits per column, and nothing else draws on that row while
// a function is traced.
void WriteReadout(Program& program, int column, std::string_view cp437);

// Forgets what the readout wrote, after anything else has written on the status row or the
// screen has been put back; the next readout is then written whole.
void ForgetReadout(Program& program);

// Writes code page 437 text on the status row, cut at the row's end (the last row never scrolls).
void PrintOnStatusRow(Program& program, int column, std::string_view cp437);

}  // namespace curvarium
