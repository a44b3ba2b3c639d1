#pragma once
// The browser's printer and print-screen service: a page cannot reach a printer or a folder, so
// the printer's bytes stay in memory and the page offers them for download, and each screen copy
// is offered as a PNG file.

#include <string>

#include "platform/peripherals.h"

namespace curvarium {

// Keeps what the program prints; at the end of each report (its print job) the page offers that
// report as a text file, curvarium-printer-NNN.txt, numbered from 1 in this visit.
class PagePrinter : public PrinterPort {
  public:
    bool Write(std::string_view bytes) override;
    void EndJob() override;

  private:
    std::string job_;  // the bytes of the report in progress
    int reports_ = 0;
};

class PageScreenCopy : public ScreenPrintService {
  public:
    bool PrintScreen(const Pc& pc) override;

  private:
    int copies_ = 0;
};

}  // namespace curvarium
