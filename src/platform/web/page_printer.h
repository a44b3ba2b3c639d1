#pragma once
// The browser's printer and print-screen service: a page cannot reach a printer or a folder, so
// each report (one print job) is laid out on A4 sheets by the same ESC/P interpreter as the
// desktop's PDF printer, and the page draws those sheets as a PDF document that it offers for
// download and for printing, with the report as plain text beside it. A CGA screen copy is
// printed in the document at its place as the desktop prints it (platform/paper_copy.h), and
// the screen as shown is offered as a PNG file as well.

#include <memory>
#include <string>
#include <string_view>

#include "platform/pc/peripherals.h"
#include "platform/pc/render.h"

namespace curvarium {

// One report is offered as curvarium-informe-NNN.pdf and curvarium-informe-NNN.txt, numbered
// from 1 in this visit.
class PagePrinter {
  public:
    PagePrinter();
    ~PagePrinter();
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    void Write(std::string_view bytes);
    void PrintPicture(const RgbImage& image);
    // The document's title, as the desktop gives it ("CURVARIUM — X^2-2").
    void SetJobTitle(const std::string& utf8) { title_ = utf8; }
    // The axes in the heading of the next document's sheets (with the name typed in the bar and
    // the day).
    void SetJobAxes(const std::string& utf8) { axes_ = utf8; }
    // The report is over: the page makes its document and offers it.
    void EndJob();
    // The last document offered (kSaved, its name), as the desktop's printers say theirs.
    const PrintOutcome& lastOutcome() const { return lastOutcome_; }

  private:
    struct Job;
    Job& CurrentJob();

    std::unique_ptr<Job> job_;
    std::string title_ = "CURVARIUM";
    std::string axes_;
    int reports_ = 0;
    PrintOutcome lastOutcome_;
};

// The printer port and the print-screen service of the page's one printer.
struct PagePrinterDevices {
    std::unique_ptr<PrinterPort> port;
    std::unique_ptr<ScreenPrintService> screenPrint;
};
PagePrinterDevices MakePagePrinter();

}  // namespace curvarium
