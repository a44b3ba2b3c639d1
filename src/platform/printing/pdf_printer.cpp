#include "platform/printing/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>

#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"
#include "platform/printing/escp_interpreter.h"
#include "platform/printing/paint_picture.h"
#include "platform/printing/paper_copy.h"
#include "platform/printing/printer_faces.h"
#include "platform/printing/printer_fault.h"
#include "platform/printing/report_heading.h"
#include "platform/printing/student_name.h"

namespace curvarium {
namespace {

// Draws what the interpreter prints on the pages of a cairo PDF surface.
class CairoPdfSink final : public PrintSink {
  public:
    // Made in memory: the document is written out, checked to its last byte, once it is whole.
    CairoPdfSink(const PageGeometry& page, const std::string& title)
        : surface_(cairo_pdf_surface_create_for_stream(Append, &memory_, page.width, page.height),
                   cairo_surface_destroy),
          cr_(cairo_create(surface_.get()), cairo_destroy) {
        cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "CURVARIUM");
        cairo_t* cr = cr_.get();
        // The width of one cell of the face at size 1, to stretch it to the printer's pitch.
        cairo_set_font_face(cr, faces_.Face(false, false));
        cairo_set_font_size(cr, 1.0);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, "0", &extents);
        cellAdvance_ = extents.x_advance > 0 ? extents.x_advance : 0.6;
        cairo_set_source_rgb(cr, 0, 0, 0);
    }

    bool ok() const {
        return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS &&
               cairo_status(cr_.get()) == CAIRO_STATUS_SUCCESS;
    }

    // Writes the document out to its end (a sink let go unfinished writes it too, for nobody).
    bool Finish() {
        // A drawing the context refused fails the document: the context draws nothing after it,
        // and the surface does not know.
        const cairo_status_t drawn = cairo_status(cr_.get());
        cairo_surface_finish(surface_.get());
        finishStatus_ =
            drawn != CAIRO_STATUS_SUCCESS ? drawn : cairo_surface_status(surface_.get());
        return finishStatus_ == CAIRO_STATUS_SUCCESS;
    }

    void Text(double x, double baseline, const std::string& utf8,
              const PrintStyle& style) override {
        cairo_t* cr = cr_.get();
        cairo_set_font_face(cr, faces_.Face(style.bold, style.italic));
        // Stretched across so that every character takes exactly one cell of the pitch.
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, style.advance / cellAdvance_, 0, 0, style.height * 0.9, 0, 0);
        cairo_set_font_matrix(cr, &matrix);
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, utf8.c_str());
        if (style.underline) {
            const std::size_t cells = Utf8Length(utf8);
            cairo_set_line_width(cr, 0.5);
            cairo_move_to(cr, x, baseline + 1.5);
            cairo_line_to(cr, x + style.advance * static_cast<double>(cells), baseline + 1.5);
            cairo_stroke(cr);
        }
    }

    void Picture(double x, double y, double width, double height, const RgbImage& image) override {
        PaintPicture(cr_.get(), x, y, width, height, image);
    }

    void NextPage() override { cairo_show_page(cr_.get()); }

    // Why cairo could not finish the document, or draw it.
    std::string fault() const {
        if (finishStatus_ != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(finishStatus_);
        const cairo_status_t status = cairo_surface_status(surface_.get());
        return cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status
                                                                     : cairo_status(cr_.get()));
    }
    // The document made in memory, complete once finished.
    const std::string& memory() const { return memory_; }

  private:
    static cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }

    // Let go in the reverse order: the context, the surface (writing into the memory, still
    // there), the faces.
    std::string memory_;
    PrinterFaces faces_;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
    cairo_status_t finishStatus_ = CAIRO_STATUS_SUCCESS;
    double cellAdvance_ = 0.6;
};

class PdfPort final : public PrinterPort {
  public:
    explicit PdfPort(std::shared_ptr<PdfPrinter> printer) : printer_(std::move(printer)) {}
    bool Write(std::string_view bytes) override { return printer_->Write(bytes); }
    bool EndJob() override { return printer_->EndJob(); }
    void SetJobTitle(const std::string& utf8) override { printer_->SetJobTitle(utf8); }
    void SetJobAxes(const std::string& utf8) override { printer_->SetJobAxes(utf8); }
    PrintOutcome LastOutcome() const override { return printer_->lastOutcome(); }

  private:
    std::shared_ptr<PdfPrinter> printer_;
};

class PdfScreenPrint final : public ScreenPrintService {
  public:
    explicit PdfScreenPrint(std::shared_ptr<PdfPrinter> printer) : printer_(std::move(printer)) {}
    bool PrintScreen(const Pc& pc) override {
        if (pc.inTextMode()) return false;
        return printer_->PrintPicture(PictureOf(PaperCopyOfScreen(pc)));
    }

  private:
    std::shared_ptr<PdfPrinter> printer_;
};

}  // namespace

struct PdfPrinter::Job {
    Job(const std::string& title, const std::string& heading)
        : sink(PageGeometry{}, title), headed(sink, heading), paper(headed) {}
    CairoPdfSink sink;
    HeadedSink headed;
    EscpInterpreter paper;
};

PdfPrinter::PdfPrinter(PdfDelivery delivery) : delivery_(std::move(delivery)) {}

PdfPrinter::~PdfPrinter() {
    EndJob();
}

bool PdfPrinter::BeginJob() {
    if (!job_) job_ = std::make_unique<Job>(title_, ReportHeading(StudentName(), Today(), axes_));
    if (job_->sink.ok()) return true;
    Failed(job_->sink.fault());
    return false;
}

void PdfPrinter::Failed(const std::string& reason) {
    TellPrinterFault("PDF", reason);
    lastOutcome_ = PrintOutcome{PrintOutcome::Kind::kFailed, {}, {}, reason};
    job_.reset();
    title_ = "CURVARIUM";
    axes_.clear();
}

bool PdfPrinter::Write(std::string_view bytes) {
    if (!BeginJob()) return false;
    job_->paper.Feed(bytes);
    return BeginJob();
}

bool PdfPrinter::PrintPicture(const RgbImage& image) {
    if (!BeginJob()) return false;
    job_->paper.PrintPicture(image);
    return BeginJob();
}

bool PdfPrinter::EndJob() {
    if (!job_) return true;
    job_->paper.Flush();
    if (!job_->sink.Finish()) {
        Failed(job_->sink.fault());
        return false;
    }
    lastOutcome_ = delivery_(title_, job_->sink.memory());
    job_.reset();
    title_ = "CURVARIUM";
    axes_.clear();
    return lastOutcome_.kind != PrintOutcome::Kind::kFailed;
}

namespace {

PdfPrinterDevices DevicesOf(std::shared_ptr<PdfPrinter> printer) {
    PdfPrinterDevices devices;
    devices.printer = std::move(printer);
    devices.port = std::make_unique<PdfPort>(devices.printer);
    devices.screenPrint = std::make_unique<PdfScreenPrint>(devices.printer);
    return devices;
}

}  // namespace

PdfPrinterDevices MakePdfPrinter(PdfDelivery delivery) {
    return DevicesOf(std::make_shared<PdfPrinter>(std::move(delivery)));
}

}  // namespace curvarium
