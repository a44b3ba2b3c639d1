#pragma once
// A virtual dot-matrix printer behind the printer port: it interprets the ESC/P stream the
// program sends and prints it on A4 sheets of a PDF document, screen copies included as
// pictures at their place in the stream. Each print job (one report) is a document of its own,
// made in memory and handed on whole when the job ends (written as a file, or sent to a print
// system), so that nothing half made is ever where a report is looked for.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pc/peripherals.h"
#include "platform/pc/render.h"

namespace curvarium {

// Takes a finished document (title, PDF bytes) and says where it went, or why it did not.
using PdfDelivery = std::function<PrintOutcome(const std::string& title, const std::string& pdf)>;

class PdfPrinter {
  public:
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
    // The axes in the heading of the next document's sheets (with the student and the day).
    void SetJobAxes(std::string utf8) { axes_ = std::move(utf8); }
    // How the last job ended.
    const PrintOutcome& lastOutcome() const { return lastOutcome_; }

  private:
    struct Job;
    bool BeginJob();
    // The document could not be drawn: the job is dropped.
    void Failed(const std::string& reason);

    PdfDelivery delivery_;
    std::string title_ = "CURVARIUM";
    std::string axes_;
    PrintOutcome lastOutcome_;
    std::unique_ptr<Job> job_;
};

// The printer port and the print-screen service of one shared virtual printer.
struct PdfPrinterDevices {
    std::unique_ptr<PrinterPort> port;
    std::unique_ptr<ScreenPrintService> screenPrint;
    std::shared_ptr<PdfPrinter> printer;
};
PdfPrinterDevices MakePdfPrinter(PdfDelivery delivery);

}  // namespace curvarium
