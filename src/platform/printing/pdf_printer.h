#pragma once
// A virtual dot-matrix printer behind the printer port: it interprets the ESC/P stream the
// program sends and prints it on A4 sheets of a PDF document, screen copies included as
// pictures at their place in the stream. Each print job (one report) is a document of its own,
// finished when the job ends so it can be opened at once: the first goes to the target path,
// later ones to NAME-002.pdf, NAME-003.pdf, ... beside it, never over an existing file. Or each
// document is made in memory and handed on when its job ends (to a print system, say).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pc/peripherals.h"
#include "platform/pc/render.h"

namespace curvarium {

// Takes a finished document (title, PDF bytes); false when it could not take it.
using PdfDelivery = std::function<bool(const std::string& title, const std::string& pdf)>;

class PdfPrinter {
  public:
    explicit PdfPrinter(std::string target);
    explicit PdfPrinter(PdfDelivery delivery);
    ~PdfPrinter();
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    // False when the document cannot be written (the printer does not respond).
    bool Write(std::string_view bytes);
    bool PrintPicture(const RgbImage& image);
    // Finishes the document of the job in progress, if any, and hands it on; false when it
    // could not be finished or taken.
    bool EndJob();
    // The title of the next document (its own title, and the print job's).
    void SetJobTitle(std::string utf8) { title_ = std::move(utf8); }
    // The document of the last job begun; empty before the first.
    const std::string& lastPath() const { return lastPath_; }

  private:
    struct Job;
    bool BeginJob();

    std::string target_;
    PdfDelivery delivery_;
    std::string title_ = "CURVARIUM";
    std::string lastPath_;
    std::unique_ptr<Job> job_;
};

// The printer port and the print-screen service of one shared virtual printer.
struct PdfPrinterDevices {
    std::unique_ptr<PrinterPort> port;
    std::unique_ptr<ScreenPrintService> screenPrint;
    std::shared_ptr<PdfPrinter> printer;
};
PdfPrinterDevices MakePdfPrinter(std::string target);
PdfPrinterDevices MakePdfPrinter(PdfDelivery delivery);

// The path a job of the printer with this target writes when the target's own name is taken:
// NAME-002.pdf, NAME-003.pdf, ...; empty when all are.
std::string NextPdfPath(const std::string& target);

}  // namespace curvarium
