#include "platform/printing/printers.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files/numbered_file.h"
#include "platform/pc/pc.h"
#include "platform/pc/render.h"
#include "platform/picture/png_writer.h"
#include "platform/printing/cups_printer.h"
#include "platform/printing/pdf_printer.h"
#include "platform/printing/printer_fault.h"

namespace curvarium {

bool FilePrinter::Write(std::string_view bytes) {
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f) {
        TellPrinterFault(path_, std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) TellPrinterFault(path_, std::strerror(errno));
    return ok;
}

bool PngScreenPrinter::PrintScreen(const Pc& pc) {
    if (pc.inTextMode()) return false;
    std::string path = NextFreeNumberedPath(prefix_, ".png");
    if (path.empty() || !WritePng(path, RenderScreen(pc, true))) return false;
    lastPath_ = path;
    return true;
}

bool IsPdfTarget(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".pdf";
}

std::string KeepReport(const std::string& pdf, std::string& reason) {
    for (;;) {
        std::string path = NextFreeNumberedPath(kKeptReportPrefix, ".pdf");
        if (path.empty()) {
            reason = "every curvarium-informe-NNN.pdf is taken";
            return {};
        }
        // Created, never opened over a file that appeared since the name was chosen.
        std::FILE* f = std::fopen(path.c_str(), "wbx");
        if (!f && errno == EEXIST) continue;
        if (!f) {
            reason = std::strerror(errno);
            return {};
        }
        bool ok = std::fwrite(pdf.data(), 1, pdf.size(), f) == pdf.size();
        ok = (std::fclose(f) == 0) && ok;
        if (!ok) {
            reason = std::strerror(errno);
            std::filesystem::remove(path);
            return {};
        }
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        return ec ? path : absolute.string();
    }
}

namespace {

// A job that did not get through to the print system is kept as a file, and said where.
PdfDelivery CupsDelivery(std::string target, PrinterNotice notice) {
    return [target = std::move(target), notice = std::move(notice)](const std::string& title,
                                                                    const std::string& pdf) {
        std::string reason = SubmitToCups(target, title, pdf);
        if (reason.empty()) return true;
        std::string whyNotKept;
        std::string kept = KeepReport(pdf, whyNotKept);
        TellPrinterFault(target,
                         reason + (kept.empty() ? "; the report could not be kept: " + whyNotKept
                                                : "; the report is kept in " + kept));
        if (!kept.empty() && notice) notice("informe guardado en " + kept);
        return false;
    };
}

// The desktop's own printer: the default destination of the print system when it has one,
// else a PDF document in the current folder.
PdfDelivery DesktopDelivery(PrinterNotice notice) {
    return [notice = std::move(notice)](const std::string& title, const std::string& pdf) {
        if (CupsHasDefaultDestination()) return CupsDelivery("cups", notice)(title, pdf);
        std::string reason;
        std::string kept = KeepReport(pdf, reason);
        if (kept.empty()) {
            TellPrinterFault(std::string(kKeptReportPrefix) + "-NNN.pdf", reason);
            return false;
        }
        if (notice) notice("informe guardado en " + kept);
        return true;
    };
}

}  // namespace

void ConnectPrinter(Pc& pc, const std::string& path, bool offline,
                    std::optional<std::uint64_t> failsAtByte, PrinterNotice notice) {
    std::unique_ptr<PrinterPort> port;
    const bool document = path.empty() || IsCupsTarget(path) || IsPdfTarget(path);
    if (offline) {
        port = std::make_unique<OfflinePrinter>();
    } else if (document) {
        PdfPrinterDevices devices =
            path.empty()         ? MakePdfPrinter(DesktopDelivery(std::move(notice)))
            : IsCupsTarget(path) ? MakePdfPrinter(CupsDelivery(path, std::move(notice)))
                                 : MakePdfPrinter(path);
        port = std::move(devices.port);
        pc.SetScreenPrintService(std::move(devices.screenPrint));
    } else {
        port = std::make_unique<FilePrinter>(path);
    }
    if (offline || !document)
        pc.SetScreenPrintService(std::make_unique<PngScreenPrinter>(
            (std::filesystem::path(path).parent_path() / "curvarium-screen").string()));
    if (failsAtByte && !offline)
        port = std::make_unique<FailingPrinter>(std::move(port), *failsAtByte);
    pc.SetPrinter(std::move(port));
}

std::string DefaultPrinterPath() {
    const char* setting = std::getenv("CURVARIUM_PRINTER");
    if (setting && *setting) return setting;
    return "curvarium-printer.txt";
}

std::string WindowPrinterTarget() {
    const char* setting = std::getenv("CURVARIUM_PRINTER");
    return setting ? setting : kDesktopPrinter;
}

}  // namespace curvarium
