#include "platform/printing/pdf_printer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"
#include "platform/printing/escp_interpreter.h"
#include "platform/printing/paper_copy.h"
#include "platform/printing/printer_fault.h"
#include "platform/printing/report_heading.h"
#include "platform/printing/student_name.h"

namespace curvarium {
namespace {

// A monospaced face with every code page 437 character (Debian: fonts-dejavu-core), read from
// its files so that no font configuration is involved; by name where the files are missing.
constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr const char* kFontFiles[4] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-BoldOblique.ttf",
};

const cairo_user_data_key_t kFaceKey{};

// The four styles of the printer's face. cairo may keep a face in its caches after the job, so
// each face holds its FreeType face and a share of the FreeType library, and lets them go when
// cairo lets the face go; the last share closes the library.
class PrinterFaces {
  public:
    PrinterFaces() {
        auto* shared = new SharedLibrary;
        if (FT_Init_FreeType(&shared->library) != 0) shared->library = nullptr;
        for (int style = 0; style < 4; ++style) {
            FT_Face face = nullptr;
            if (shared->library && FT_New_Face(shared->library, kFontFiles[style], 0, &face) == 0) {
                cairo_font_face_t* ft = cairo_ft_font_face_create_for_ft_face(face, 0);
                ++shared->users;
                auto* held = new HeldFace{shared, face};
                if (cairo_font_face_set_user_data(ft, &kFaceKey, held, ReleaseFace) ==
                    CAIRO_STATUS_SUCCESS) {
                    faces_[style] = ft;
                    continue;
                }
                cairo_font_face_destroy(ft);
                ReleaseFace(held);
            }
            faces_[style] = cairo_toy_font_face_create(
                kFontFamily, (style & 2) ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                (style & 1) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        }
        Leave(shared);
    }
    ~PrinterFaces() {
        for (cairo_font_face_t* face : faces_) cairo_font_face_destroy(face);
    }
    PrinterFaces(const PrinterFaces&) = delete;
    PrinterFaces& operator=(const PrinterFaces&) = delete;

    cairo_font_face_t* Face(bool bold, bool italic) const {
        return faces_[(bold ? 1 : 0) + (italic ? 2 : 0)];
    }

  private:
    struct SharedLibrary {
        FT_Library library = nullptr;
        int users = 1;
    };
    struct HeldFace {
        SharedLibrary* shared;
        FT_Face face;
    };
    static void Leave(SharedLibrary* shared) {
        if (--shared->users > 0) return;
        if (shared->library) FT_Done_FreeType(shared->library);
        delete shared;
    }
    static void ReleaseFace(void* data) {
        auto* held = static_cast<HeldFace*>(data);
        FT_Done_Face(held->face);
        Leave(held->shared);
        delete held;
    }

    cairo_font_face_t* faces_[4] = {};
};

// Draws what the interpreter prints on the pages of a cairo PDF surface.
class CairoPdfSink final : public PrintSink {
  public:
    // Made in memory: the document is written out, checked to its last byte, once it is whole.
    CairoPdfSink(const PageGeometry& page, const std::string& title) {
        surface_ = cairo_pdf_surface_create_for_stream(Append, &memory_, page.width, page.height);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "CURVARIUM");
        cr_ = cairo_create(surface_);
        // The width of one cell of the face at size 1, to stretch it to the printer's pitch.
        cairo_set_font_face(cr_, faces_.Face(false, false));
        cairo_set_font_size(cr_, 1.0);
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, "0", &extents);
        cellAdvance_ = extents.x_advance > 0 ? extents.x_advance : 0.6;
        cairo_set_source_rgb(cr_, 0, 0, 0);
    }
    ~CairoPdfSink() override { Finish(); }

    bool ok() const {
        return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
               cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
    }

    bool Finish() {
        if (!surface_) return true;
        // A drawing the context refused fails the document: the context draws nothing after it,
        // and the surface does not know.
        const cairo_status_t drawn = cairo_status(cr_);
        cairo_destroy(cr_);
        cairo_surface_finish(surface_);
        finishStatus_ = drawn != CAIRO_STATUS_SUCCESS ? drawn : cairo_surface_status(surface_);
        const bool written = finishStatus_ == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        cr_ = nullptr;
        return written;
    }

    void Text(double x, double baseline, const std::string& utf8,
              const PrintStyle& style) override {
        cairo_set_font_face(cr_, faces_.Face(style.bold, style.italic));
        // Stretched across so that every character takes exactly one cell of the pitch.
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, style.advance / cellAdvance_, 0, 0, style.height * 0.9, 0, 0);
        cairo_set_font_matrix(cr_, &matrix);
        cairo_move_to(cr_, x, baseline);
        cairo_show_text(cr_, utf8.c_str());
        if (style.underline) {
            const std::size_t cells = Utf8Length(utf8);
            cairo_set_line_width(cr_, 0.5);
            cairo_move_to(cr_, x, baseline + 1.5);
            cairo_line_to(cr_, x + style.advance * static_cast<double>(cells), baseline + 1.5);
            cairo_stroke(cr_);
        }
    }

    void Picture(double x, double y, double width, double height, const RgbImage& image) override {
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, image.width);
        const auto rowBytes = static_cast<std::size_t>(stride);
        const auto dots = static_cast<std::size_t>(image.width);
        std::vector<unsigned char> data(rowBytes * static_cast<std::size_t>(image.height));
        for (int row = 0; row < image.height; ++row)
            std::memcpy(data.data() + static_cast<std::size_t>(row) * rowBytes,
                        image.pixels.data() + static_cast<std::size_t>(row) * dots, dots * 4);
        cairo_surface_t* picture = cairo_image_surface_create_for_data(
            data.data(), CAIRO_FORMAT_RGB24, image.width, image.height, stride);
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_scale(cr_, width / image.width, height / image.height);
        cairo_set_source_surface(cr_, picture, 0, 0);
        // Each dot of the screen a sharp rectangle, as the printer's pins make them.
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
        cairo_paint(cr_);
        cairo_restore(cr_);
        cairo_surface_flush(surface_);
        cairo_surface_destroy(picture);
    }

    void NextPage() override { cairo_show_page(cr_); }

    // Why cairo could not draw or finish the document.
    std::string fault() const {
        if (!surface_) return cairo_status_to_string(finishStatus_);
        const cairo_status_t status = cairo_surface_status(surface_);
        return cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status : cairo_status(cr_));
    }
    // The document made in memory, complete once finished.
    const std::string& memory() const { return memory_; }

  private:
    static cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }

    std::string memory_;
    PrinterFaces faces_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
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
