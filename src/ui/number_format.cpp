#include "ui/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace curvarium {

std::string NumberText(float value) {
    if (value == 0 || !std::isfinite(value)) return "0";
    // Seven significant digits, as d.dddddde+XX.
    // to_chars writes what printf's "%.6e" would, without the cost of a format string (the
    // studies write a number on the status row at every column).
    char buf[32] = {};
    std::to_chars(buf, buf + sizeof buf - 1, static_cast<double>(std::fabs(value)),
                  std::chars_format::scientific, 6);
    std::string digits;
    digits.push_back(buf[0]);
    digits.append(buf + 2, 6);
    int exponent = std::atoi(buf + 9);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int significant = static_cast<int>(digits.size());

    // Digits the plain decimal form needs: the integer digits, or the zeros after the point
    // before the first significant digit, plus the significant digits themselves.
    int plainDigits =
        exponent >= 0 ? std::max(exponent + 1, significant) : significant - exponent - 1;
    std::string out = value < 0 ? "-" : "";
    if (plainDigits <= 7) {
        if (exponent >= 0) {
            std::string integer = digits.substr(
                0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(exponent + 1)));
            integer.append(static_cast<std::size_t>(exponent + 1) - integer.size(), '0');
            out += integer;
            if (significant > exponent + 1)
                out += "." + digits.substr(static_cast<std::size_t>(exponent + 1));
        } else {
            out += ".";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (significant > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
}

std::string FormatNumber(float value) {
    std::string text = NumberText(value);
    if (text[0] != '-') text.insert(text.begin(), ' ');
    return text + " ";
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
