#pragma once
// What the printer's output reads as plain text: the bytes the program sends (code page 437 text
// with ESC/P control codes) laid out on the printer's pages (platform/escp_interpreter.h) and
// read back as UTF-8 lines, one line of text for each printed line, the columns where the
// printer put the characters (double-width text written plainly), pages parted by form feeds.
// Bold, double strike and the like change only the print.

#include <string>
#include <string_view>

namespace curvarium {

std::string PlainTextFromPrinterBytes(std::string_view bytes);

}  // namespace curvarium
