#pragma once
// What a page of the printer's output reads as plain text: the bytes the program sends (code
// page 437 text with ESC/P control codes) as UTF-8 lines, the control codes carried out where
// they move the text (tab stops, line ends, form feeds) and dropped where they only change the
// print (bold, double strike, double width).

#include <string>
#include <string_view>

namespace curvarium {

std::string PlainTextFromPrinterBytes(std::string_view bytes);

}  // namespace curvarium
