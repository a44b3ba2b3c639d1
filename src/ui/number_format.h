#pragma once
// How numbers are written on the screen and the printer.

#include <string>
#include <string_view>

namespace curvarium {

// The digits of a number: at most seven significant digits, no leading zero before the point,
// a minus sign for a negative number and no leading blank. The plain decimal form is used when
// it needs at most seven digits; otherwise the exponent form d.dddddE+dd with trailing zeros cut
// (1E-08, 1.234568E+07).
std::string NumberText(float value);

// A number's text in a buffer of its own, so that a walk writing one at every column allocates
// nothing.
struct NumberChars {
    char chars[24];
    int size = 0;
    std::string_view view() const { return {chars, static_cast<std::size_t>(size)}; }
};

// NumberText and FormatNumber, into fixed buffers.
NumberChars NumberTextChars(float value);
NumberChars FormatNumberChars(float value);

// The general number format: a blank (or "-" for a negative number), the digits, one blank.
std::string FormatNumber(float value);

// x rounded for display by its magnitude (whole numbers above 3000, then one to four decimals).
float RoundForDisplay(float x);

// x to the nearest multiple of 1 / stepsPerUnit (a power of ten up to 10000), halves to even.
float RoundToStep(float x, float stepsPerUnit);

}  // namespace curvarium
