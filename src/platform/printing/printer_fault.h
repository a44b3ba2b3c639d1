#pragma once
// The screen only says that the printer does not respond; the standard error says which
// printer and why, one line per fault, for whoever sets the printer up.

#include <string_view>

namespace curvarium {

void TellPrinterFault(std::string_view target, std::string_view reason);

}  // namespace curvarium
