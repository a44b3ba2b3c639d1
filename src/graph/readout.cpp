#include "graph/readout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/program.h"
#include "ui/number_format.h"

namespace curvarium {

namespace {

void Append(NumberChars& out, std::string_view text) {
    for (char c : text) out.chars[out.size++] = c;
}

}  // namespace

NumberChars PictureNumberChars(float value) {
    const char sign = value < 0 ? '-' : '+';
    const double magnitude = std::fabs(static_cast<double>(value));
    NumberChars out;
    if (magnitude >= 1e7) {
        Append(out, "%");
        Append(out, std::string_view(&sign, 1));
        Append(out, NumberTextChars(std::fabs(value)).view());
        return out;
    }
    // A single times 1000 is exact in a double; rounding it to a whole number (ties to even)
    // rounds the value to three decimals as printf's "%.3f" does.
    const auto thousandths = static_cast<long long>(std::nearbyint(magnitude * 1000.0));
    // The text right-aligned in 8 characters, or behind a "%" when it is longer.
    char text[24];
    int size = 0;
    text[size++] = thousandths == 0 ? '+' : sign;
    // to_chars, not to_string: the browser's C++ library writes to_string through printf.
    size = static_cast<int>(
        std::to_chars(text + size, text + sizeof text - 4, thousandths / 1000).ptr - text);
    const auto fraction = static_cast<int>(thousandths % 1000);
    text[size++] = '.';
    text[size++] = static_cast<char>('0' + fraction / 100);
    text[size++] = static_cast<char>('0' + fraction / 10 % 10);
    text[size++] = static_cast<char>('0' + fraction % 10);
    if (size > 8) {
        Append(out, "%");
    } else {
        for (int i = size; i < 8; ++i) Append(out, " ");
    }
    Append(out, std::string_view(text, static_cast<std::size_t>(size)));
    return out;
}

std::string PictureNumber(float value) {
    return std::string(PictureNumberChars(value).view());
}

void PrintOnStatusRow(Program& program, int column, std::string_view cp437) {
    Pc& pc = program.pc;
    const int columns = pc.text().columns();
    if (column < 1 || column > columns) return;
    const auto room = static_cast<std::size_t>(columns - column + 1);
    pc.Locate(program.profile.textRows, column);
    pc.Print(cp437.substr(0, std::min(room, cp437.size())));
}

void ForgetReadout(Program& program) {
    program.plot.readoutRow.clear();
}

void WriteReadout(Program& program, int column, std::string_view cp437) {
    Pc& pc = program.pc;
    const int columns = pc.text().columns();
    if (column < 1 || column > columns) return;
    std::string& shown = program.plot.readoutRow;
    // '\0' marks a cell whose content the readout does not know; it never appears in a readout.
    if (shown.size() != static_cast<std::size_t>(columns))
        shown.assign(static_cast<std::size_t>(columns), '\0');
    const std::size_t first = static_cast<std::size_t>(column - 1);
    const std::size_t length = std::min(cp437.size(), shown.size() - first);
    const int row = program.profile.textRows;
    char* known = shown.data() + first;
    const char* text = cp437.data();
    std::size_t i = 0;
    while (i < length) {
        if (known[i] == text[i]) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < length && known[end] != text[end]) ++end;
        pc.Locate(row, column + static_cast<int>(i));
        pc.Print(cp437.substr(i, end - i));
        std::copy(text + i, text + end, known + i);
        i = end;
    }
}

}  // namespace curvarium
