#include "graph/readout.h"

#include <charconv>
#include <cmath>

#include "core/program.h"
#include "ui/number_format.h"

namespace curvarium {

std::string PictureNumber(float value) {
    const char sign = value < 0 ? '-' : '+';
    const double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude >= 1e7) return "%" + std::string(1, sign) + NumberText(std::fabs(value));
    // A single times 1000 is exact in a double; rounding it to a whole number (ties to even)
    // rounds the value to three decimals as printf's "%.3f" does.
    const auto thousandths = static_cast<long long>(std::nearbyint(magnitude * 1000.0));
    std::string text(1, thousandths == 0 ? '+' : sign);
    // to_chars, not to_string: the browser's C++ library writes to_string through printf.
    char whole[24];
    text.append(whole, std::to_chars(whole, whole + sizeof whole, thousandths / 1000).ptr);
    const auto fraction = static_cast<int>(thousandths % 1000);
    text += '.';
    text += static_cast<char>('0' + fraction / 100);
    text += static_cast<char>('0' + fraction / 10 % 10);
    text += static_cast<char>('0' + fraction % 10);
    if (text.size() > 8) return "%" + text;
    return std::string(8 - text.size(), ' ') + text;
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
    std::size_t i = 0;
    while (i < length) {
        if (shown[first + i] == cp437[i]) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < length && shown[first + end] != cp437[end]) ++end;
        pc.Locate(row, column + static_cast<int>(i));
        pc.Print(cp437.substr(i, end - i));
        shown.replace(first + i, end - i, cp437.substr(i, end - i));
        i = end;
    }
}

}  // namespace curvarium
