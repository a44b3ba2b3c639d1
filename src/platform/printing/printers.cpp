/*
 * Chooses where printed output goes and records how each job ended. ConnectPrinter builds a port
 * from the target: a PDF document handed to CUPS or to a file, a plain byte file, or a printer
 * that refuses everything. It also installs the matching print-screen service. For documents, a
 * delivery function runs on the finished PDF and returns the outcome; a failed delivery tries to
 * keep the report in a numbered file. TellingPort, when a notice is wanted, wraps the port and
 * passes the outcome on.
 */
#include "platform/printing/printers.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files/new_file.h"
#include "platform/files/numbered_file.h"
#include "platform/pc/pc.h"
#include "platform/pc/render.h"
#include "platform/picture/png_writer.h"
#include "platform/printing/cups_printer.h"
#include "platform/printing/pdf_printer.h"
#include "platform/printing/printer_fault.h"

namespace curvarium {

namespace {

PrintOutcome FailedJob(std::string destination, std::string reason, std::string keptAt) {
    PrintOutcome outcome;
    outcome.kind = PrintOutcome::Kind::kFailed;
    outcome.destination = std::move(destination);
    outcome.reason = std::move(reason);
    outcome.keptAt = std::move(keptAt);
    return outcome;
}

PrintOutcome DoneJob(PrintOutcome::Kind kind, std::string destination) {
    PrintOutcome outcome;
    outcome.kind = kind;
    outcome.destination = std::move(destination);
    return outcome;
}

}  // namespace

// The file is opened, appended to and closed on every call, so no handle stays open between writes
// and successive jobs follow one another in the same file.
bool FilePrinter::Write(std::string_view bytes) {
    written_ = true;
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // The call stands before "&& ok" so that flushing and closing still happen after a short
        // write, while the earlier failure is kept.
        ok = (std::fflush(f) == 0) && ok;
        ok = (std::fclose(f) == 0) && ok;
    }
    if (ok) return true;
    const std::string reason = std::strerror(errno);
    TellPrinterFault(path_, reason);
    outcome_ = FailedJob(FullPath(path_), reason, {});
    // With the flag cleared, a following EndJob returns early and leaves the failed outcome in
    // place instead of replacing it with kSent.
    written_ = false;
    return false;
}

bool FilePrinter::EndJob() {
    if (!written_) return true;
    written_ = false;
    outcome_ = DoneJob(PrintOutcome::Kind::kSent, FullPath(path_));
    return true;
}

bool OfflinePrinter::Write(std::string_view) {
    outcome_ = FailedJob({}, "the printer does not answer", {});
    return false;
}

// Text mode, a picture that cannot be encoded and a file that cannot be written all return false;
// lastPath_ changes only on success.
bool PngScreenPrinter::PrintScreen(const Pc& pc) {
    if (pc.inTextMode()) return false;
    std::optional<std::string> png = EncodePng(RenderScreen(pc, true));
    if (!png) return false;
    const WrittenFile file = WriteNumberedFile({prefix_, ".png"}, *png, kDocumentMode, calls_);
    if (!file.ok()) {
        std::fprintf(stderr, "curvarium: cannot write the screen copy %s: %s\n",
                     FullPath(file.path).c_str(), file.reason.c_str());
        return false;
    }
    lastPath_ = file.path;
    return true;
}

bool IsPdfTarget(const std::string& path) {
    // Without this check size() - 4 would wrap around for a short path and substr would throw.
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    // Case is folded on the copied ending only, so "Report.PDF" counts as a PDF target.
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".pdf";
}

WrittenFile KeepReport(const std::string& pdf, const FileCalls& calls) {
    WrittenFile file = WriteNumberedFile({kKeptReportPrefix, ".pdf"}, pdf, kDocumentMode, calls);
    // Made full on failure too, because callers quote the path in their messages either way.
    file.path = FullPath(file.path);
    return file;
}

namespace {

// A document that did not reach where it was meant to go is kept in the current folder; the
// one line on the standard error says what failed, why, and where the report is now (or that
// it could not be kept either, and why).
PrintOutcome KeptAfterFault(const std::string& target, const std::string& reason,
                            const std::string& pdf, const FileCalls& calls) {
    const WrittenFile kept = KeepReport(pdf, calls);
    TellPrinterFault(target, reason + (kept.ok() ? "; the report is kept in " + kept.path
                                                 : "; the report could not be kept in " +
                                                       kept.path + ": " + kept.reason));
    // The outcome stays kFailed even when the report was kept; an empty keptAt means that no copy
    // exists.
    return FailedJob(target, reason, kept.ok() ? kept.path : std::string());
}

}  // namespace

PdfDelivery PdfFileDelivery(std::string target, FileCalls calls) {
    return [target = std::move(target), calls = std::move(calls)](const std::string&,
                                                                  const std::string& pdf) {
        std::filesystem::path path(target);
        // The target is split around its extension so a number can go between: "out/report.pdf"
        // gives "out/report" and ".pdf".
        NumberedNames names{(path.parent_path() / path.stem()).string(), path.extension().string(),
                            true, 2};
        const WrittenFile file = WriteNumberedFile(names, pdf, kDocumentMode, calls);
        if (file.ok()) return DoneJob(PrintOutcome::Kind::kSaved, FullPath(file.path));
        return KeptAfterFault(FullPath(file.path), file.reason, pdf, calls);
    };
}

namespace {

// A job that did not get through to the print system is kept as a file, and said where. The
// desktop's printer (desktop) goes to the default destination when one is set, else, where
// there is no print system to ask, keeps the report in the current folder as its document.
PdfDelivery CupsDelivery(std::string target, FileCalls calls, bool desktop) {
    return [target = std::move(target), calls = std::move(calls), desktop](const std::string& title,
                                                                           const std::string& pdf) {
        const CupsJob job = SubmitToCups(target, title, pdf);
        if (job.result == CupsJob::Result::kSent)
            return DoneJob(PrintOutcome::Kind::kSent, job.queue);
        // For the desktop printer a missing default counts as a normal save, not a fault; with a
        // named target the same result falls through to KeptAfterFault.
        if (job.result == CupsJob::Result::kNoDefault && desktop) {
            const WrittenFile kept = KeepReport(pdf, calls);
            if (kept.ok()) return DoneJob(PrintOutcome::Kind::kSaved, kept.path);
            TellPrinterFault(kept.path, kept.reason);
            // Keeping the report was itself the delivery here, so it is not tried a second time
            // and keptAt stays empty.
            return FailedJob(kept.path, kept.reason, {});
        }
        // The queue CUPS reported names the target when there is one; otherwise the configured
        // target does.
        return KeptAfterFault(job.queue.empty() ? target : "cups:" + job.queue, job.reason, pdf,
                              calls);
    };
}

// Tells the host how each job ended: at its end, or at the byte the printer refused.
class TellingPort final : public PrinterPort {
  public:
    TellingPort(std::unique_ptr<PrinterPort> inner, PrinterNotice notice)
        : inner_(std::move(inner)), notice_(std::move(notice)) {}
    bool Write(std::string_view bytes) override {
        // Set before the inner write, so a job refused at its first byte is told as well.
        inJob_ = true;
        if (inner_->Write(bytes)) return true;
        Tell();
        return false;
    }
    bool EndJob() override {
        const bool done = inner_->EndJob();
        // The inner EndJob has to run first, since it settles the outcome Tell reads. After a
        // refused write inJob_ is already false, so ending that job does not repeat the notice.
        if (inJob_) Tell();
        return done;
    }
    void SetJobTitle(const std::string& utf8) override { inner_->SetJobTitle(utf8); }
    void SetJobAxes(const std::string& utf8) override { inner_->SetJobAxes(utf8); }
    PrintOutcome LastOutcome() const override { return inner_->LastOutcome(); }

  private:
    void Tell() {
        inJob_ = false;
        notice_(inner_->LastOutcome());
    }
    std::unique_ptr<PrinterPort> inner_;
    PrinterNotice notice_;
    bool inJob_ = false;
};

}  // namespace

void ConnectPrinter(Pc& pc, const std::string& path, bool offline,
                    std::optional<std::uint64_t> failsAtByte, PrinterNotice notice,
                    const FileCalls& calls) {
    std::unique_ptr<PrinterPort> port;
    // An empty path is the desktop printer, which also produces a document.
    const bool document = path.empty() || IsCupsTarget(path) || IsPdfTarget(path);
    if (offline) {
        port = std::make_unique<OfflinePrinter>();
    } else if (document) {
        PdfPrinterDevices devices = path.empty() ? MakePdfPrinter(CupsDelivery("cups", calls, true))
                                    : IsCupsTarget(path)
                                        ? MakePdfPrinter(CupsDelivery(path, calls, false))
                                        : MakePdfPrinter(PdfFileDelivery(path, calls));
        port = std::move(devices.port);
        // This service shares its PdfPrinter with the port, so screen copies land in the same
        // document as the text around them.
        pc.SetScreenPrintService(std::move(devices.screenPrint));
    } else {
        port = std::make_unique<FilePrinter>(path);
    }
    // Without a document to hold them, screen copies become PNG files beside the target:
    // "out/log.txt" gives the prefix "out/curvarium-screen".
    if (offline || !document)
        pc.SetScreenPrintService(std::make_unique<PngScreenPrinter>(
            (std::filesystem::path(path).parent_path() / "curvarium-screen").string(), calls));
    if (failsAtByte && !offline)
        port = std::make_unique<FailingPrinter>(std::move(port), *failsAtByte);
    // TellingPort goes outermost, so refusals by FailingPrinter pass through it too.
    if (notice) port = std::make_unique<TellingPort>(std::move(port), std::move(notice));
    pc.SetPrinter(std::move(port));
}

std::string DefaultPrinterPath() {
    const char* setting = std::getenv("CURVARIUM_PRINTER");
    // An empty setting counts as unset here.
    if (setting && *setting) return setting;
    return "curvarium-printer.txt";
}

std::string WindowPrinterTarget() {
    const char* setting = std::getenv("CURVARIUM_PRINTER");
    // Here an empty setting is returned as it is, and ConnectPrinter takes it as the desktop
    // printer.
    return setting ? setting : kDesktopPrinter;
}

}  // namespace curvarium
