#pragma once
// The browser's printer and print-screen service: a page cannot reach a printer or a folder, so
// the printer's bytes stay in memory and the page offers them for download, and each screen copy
// is offered as a PNG file.

#include <string>

#include "platform/peripherals.h"

namespace curvarium {

// Keeps everything printed in this session, as the window's printer file does; the host offers
// it when the program next waits for the user after printing (so a report is offered whole).
class PagePrinter : public PrinterPort {
  public:
    bool Write(std::string_view bytes) override;
    // Offers the printed text for download when something was printed since the last offer.
    void OfferIfChanged();
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
    bool changed_ = false;
};

class PageScreenCopy : public ScreenPrintService {
  public:
    bool PrintScreen(const Pc& pc) override;

  private:
    int copies_ = 0;
};

}  // namespace curvarium
