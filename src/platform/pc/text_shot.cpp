/*
 * Reads the visible cells row by row as code page 437 bytes and converts each row to UTF-8 once
 * its trailing spaces are cut.
 */
#include "platform/pc/text_shot.h"

#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"

namespace curvarium {

std::string TextShot(const Pc& pc) {
    const TextScreen& text = pc.text();
    std::string out;
    for (int row = 1; row <= text.rows(); ++row) {
        std::string line;
        for (int col = 1; col <= text.columns(); ++col)
            line.push_back(static_cast<char>(text.Cell(row, col).ch));
        std::size_t end = line.find_last_not_of(' ');
        line = end == std::string::npos ? "" : line.substr(0, end + 1);
        out += Utf8FromCp437(line);
        // Written for blank rows too, so later rows keep their place.
        out += '\n';
    }
    return out;
}

}  // namespace curvarium
