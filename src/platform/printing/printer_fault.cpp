/*
 * Writes one line per fault, flushed at once by std::endl, to standard error.
 */
#include "platform/printing/printer_fault.h"

#include <iostream>
#include <string>

namespace curvarium {

void TellPrinterFault(std::string_view target, std::string_view reason) {
    std::cerr << "curvarium: printer " << target << ": " << reason << std::endl;
}

}  // namespace curvarium
