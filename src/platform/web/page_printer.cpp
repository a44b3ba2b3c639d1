/*
 * Turns a print job's bytes and pictures into sheets that the page draws, plus a plain-text twin.
 * The first write or picture opens a job; from then on an ESC/P interpreter sends its marks
 * through a heading sink to the page bridge, until EndJob closes the report and has both files
 * offered. The port and the print-screen service share one printer, so text and screen copies land
 * in the same document in the order they were printed.
 */
#include "platform/web/page_printer.h"

#include <cstdio>

#include "platform/pc/pc.h"
#include "platform/printing/escp_interpreter.h"
#include "platform/printing/paper_copy.h"
#include "platform/printing/printer_text.h"
#include "platform/printing/report_heading.h"
#include "platform/web/page_bridge.h"

namespace curvarium {
namespace {

// Hands each sheet's marks to the page as the interpreter prints them.
class PageSheets final : public PrintSink {
  public:
    // Constructing the sink already opens the report on the page, so one is made only when a job
    // really starts.
    explicit PageSheets(const PageGeometry& page) { PageReportBegin(page.width, page.height); }

    void Text(double x, double baseline, const std::string& utf8,
              const PrintStyle& style) override {
        PageReportText(x, baseline, utf8.c_str(), style.advance, style.height, style.bold,
                       style.italic, style.underline);
    }
    void Picture(double x, double y, double width, double height, const RgbImage& image) override {
        PageReportPicture(x, y, width, height, image.pixels.data(), image.width, image.height);
    }
    void NextPage() override { PageReportNextSheet(); }
};

}  // namespace

struct PagePrinter::Job {
    // Members are built in declaration order: sheets must come before headed, and headed before
    // paper, as each is handed to the next.
    explicit Job(const std::string& heading)
        : sheets(PageGeometry{}), headed(sheets, heading), paper(headed) {}
    std::string bytes;  // for the plain text
    PageSheets sheets;
    HeadedSink headed;
    EscpInterpreter paper;
};

PagePrinter::PagePrinter() = default;
// Defined here because destroying job_ needs the complete Job, which the header only declares.
PagePrinter::~PagePrinter() = default;

PagePrinter::Job& PagePrinter::CurrentJob() {
    // The heading is fixed when the job opens: axes set after the first write no longer reach this
    // document, and EndJob clears them.
    if (!job_) job_ = std::make_unique<Job>(ReportHeading(PageStudentName(), Today(), axes_));
    return *job_;
}

void PagePrinter::Write(std::string_view bytes) {
    Job& job = CurrentJob();
    // Kept beside the interpreted sheets for the text file; pictures add nothing here.
    job.bytes.append(bytes);
    job.paper.Feed(bytes);
}

void PagePrinter::PrintPicture(const RgbImage& image) {
    CurrentJob().paper.PrintPicture(image);
}

void PagePrinter::EndJob() {
    // With nothing printed, no number is used up, and the title, axes and last outcome stay as
    // they were.
    if (!job_) return;
    // Flush while the sinks still exist and before PageReportEnd closes the report.
    job_->paper.Flush();
    const std::string text = PlainTextFromPrinterBytes(job_->bytes);
    job_.reset();
    char pdfName[40], textName[40];
    ++reports_;
    std::snprintf(pdfName, sizeof pdfName, "curvarium-informe-%03d.pdf", reports_);
    std::snprintf(textName, sizeof textName, "curvarium-informe-%03d.txt", reports_);
    PageReportEnd(pdfName, textName, title_.c_str(),
                  reinterpret_cast<const std::uint8_t*>(text.data()),
                  static_cast<std::uint32_t>(text.size()));
    // Back to the default, so that an untitled next report doesn't inherit this title.
    title_ = "CURVARIUM";
    lastOutcome_ = PrintOutcome{PrintOutcome::Kind::kSaved, pdfName, {}, {}};
    axes_.clear();
}

namespace {

class PagePort final : public PrinterPort {
  public:
    explicit PagePort(std::shared_ptr<PagePrinter> printer) : printer_(std::move(printer)) {}
    // The page keeps everything: its printer always answers.
    bool Write(std::string_view bytes) override {
        printer_->Write(bytes);
        return true;
    }
    bool EndJob() override {
        printer_->EndJob();
        return true;
    }
    void SetJobTitle(const std::string& utf8) override { printer_->SetJobTitle(utf8); }
    PrintOutcome LastOutcome() const override { return printer_->lastOutcome(); }
    void SetJobAxes(const std::string& utf8) override { printer_->SetJobAxes(utf8); }

  private:
    std::shared_ptr<PagePrinter> printer_;
};

class PageScreenCopy final : public ScreenPrintService {
  public:
    explicit PageScreenCopy(std::shared_ptr<PagePrinter> printer) : printer_(std::move(printer)) {}
    bool PrintScreen(const Pc& pc) override {
        // Refused before anything is printed, so no job is opened and no copy number used.
        if (pc.inTextMode()) return false;
        // Joins the open report, or opens one that lasts until the port's EndJob.
        printer_->PrintPicture(PictureOf(PaperCopyOfScreen(pc)));
        const RgbImage image = RenderScreen(pc, true);
        char name[40];
        std::snprintf(name, sizeof name, "curvarium-screen-%03d.png", ++copies_);
        PageOfferPng("screen", name, image.pixels.data(), image.width, image.height);
        return true;
    }

  private:
    std::shared_ptr<PagePrinter> printer_;
    int copies_ = 0;
};

}  // namespace

PagePrinterDevices MakePagePrinter() {
    auto printer = std::make_shared<PagePrinter>();
    PagePrinterDevices devices;
    devices.port = std::make_unique<PagePort>(printer);
    devices.screenPrint = std::make_unique<PageScreenCopy>(printer);
    return devices;
}

}  // namespace curvarium
