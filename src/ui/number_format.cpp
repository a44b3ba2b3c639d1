#include "ui/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace curvarium {

namespace {

void Append(NumberChars& out, char c) {
    out.chars[out.size++] = c;
}

void Append(NumberChars& out, const char* text, int count) {
    for (int i = 0; i < count; ++i) Append(out, text[i]);
}

void AppendNumberText(NumberChars& out, float value) {
    if (value == 0 || !std::isfinite(value)) {
        Append(out, '0');
        return;
    }
    // Seven significant digits, as d.dddddde+XX.
    // to_chars writes what printf's "%.6e" would, without the cost of a format string (the
    // studies write a number on the status row at every column).
    char buf[32] = {};
    std::to_chars(buf, buf + sizeof buf - 1, static_cast<double>(std::fabs(value)),
                  std::chars_format::scientific, 6);
    char digits[7];
    digits[0] = buf[0];
    for (int i = 0; i < 6; ++i) digits[i + 1] = buf[2 + i];
    const int exponent = std::atoi(buf + 9);
    int significant = 7;
    while (significant > 1 && digits[significant - 1] == '0') --significant;

    // Digits the plain decimal form needs: the integer digits, or the zeros after the point
    // before the first significant digit, plus the significant digits themselves.
    const int plainDigits =
        exponent >= 0 ? std::max(exponent + 1, significant) : significant - exponent - 1;
    if (value < 0) Append(out, '-');
    if (plainDigits <= 7) {
        if (exponent >= 0) {
            const int integer = std::min(significant, exponent + 1);
            Append(out, digits, integer);
            for (int i = integer; i < exponent + 1; ++i) Append(out, '0');
            if (significant > exponent + 1) {
                Append(out, '.');
                Append(out, digits + exponent + 1, significant - exponent - 1);
            }
        } else {
            Append(out, '.');
            for (int i = 0; i < -exponent - 1; ++i) Append(out, '0');
            Append(out, digits, significant);
        }
        return;
    }
    Append(out, digits[0]);
    if (significant > 1) {
        Append(out, '.');
        Append(out, digits + 1, significant - 1);
    }
    const int magnitude = std::abs(exponent);
    Append(out, 'E');
    Append(out, exponent < 0 ? '-' : '+');
    if (magnitude >= 100) Append(out, static_cast<char>('0' + magnitude / 100));
    Append(out, static_cast<char>('0' + magnitude / 10 % 10));
    Append(out, static_cast<char>('0' + magnitude % 10));
}

}  // namespace

NumberChars NumberTextChars(float value) {
    NumberChars out;
    AppendNumberText(out, value);
    return out;
}

NumberChars FormatNumberChars(float value) {
    const NumberChars text = NumberTextChars(value);
    NumberChars out;
    if (text.chars[0] != '-') Append(out, ' ');
    Append(out, text.chars, text.size);
    Append(out, ' ');
    return out;
}

std::string NumberText(float value) {
    return std::string(NumberTextChars(value).view());
}

std::string FormatNumber(float value) {
    return std::string(FormatNumberChars(value).view());
}

float RoundForDisplay(float x) {
    float magnitude = std::fabs(x);
    float scale;
    if (magnitude > 30000.0f) return x;
    if (magnitude > 3000.0f)
        scale = 1.0f;
    else if (magnitude > 300.0f)
        scale = 10.0f;
    else if (magnitude > 30.0f)
        scale = 100.0f;
    else if (magnitude > 3.0f)
        scale = 1000.0f;
    else
        scale = 10000.0f;
    return RoundToStep(x, scale);
}

float RoundToStep(float x, float stepsPerUnit) {
    // The product is exact in double (24 + 14 bits), so the rounding goes to the multiple that is
    // really nearest to x, and only true halves go to even; the quotient is rounded to a single
    // once. Scaling in single precision would first round x * 10000 itself, turning values just
    // below or above a half into a half (1.09795 would become 1.098).
    double scaled = static_cast<double>(x) * static_cast<double>(stepsPerUnit);
    double whole = std::nearbyint(scaled);  // ties to even
    return static_cast<float>(whole / static_cast<double>(stepsPerUnit));
}

}  // namespace curvarium
