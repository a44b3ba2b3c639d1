/*
 * Chooses where printed bytes and screen prints go and hands both devices to the PC. A PDF path
 * gets a linked pair from one call; other paths, and the offline case, pair their port with
 * numbered PNG screen shots.
 */
#include "platform/printers.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/numbered_file.h"
#include "platform/pc.h"
#include "platform/pdf_printer.h"
#include "platform/png_writer.h"
#include "platform/render.h"

namespace curvarium {

bool FilePrinter::Write(std::string_view bytes) {
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The flush and the close stand left of && so that they run even after an earlier failure; the
    // file is closed on each path.
    ok = (std::fflush(f) == 0) && ok;
    return (std::fclose(f) == 0) && ok;
}

bool PngScreenPrinter::PrintScreen(const Pc& pc) {
    if (pc.inTextMode()) return false;
    std::string path = NextFreeNumberedPath(prefix_, ".png");
    if (path.empty() || !WritePng(path, RenderScreen(pc, true))) return false;
    // Set only after a successful write, so a failed print keeps the previous path.
    lastPath_ = path;
    return true;
}

bool IsPdfTarget(const std::string& path) {
    // Without this, size() - 4 would wrap around and substr would throw.
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".pdf";
}

void ConnectPrinter(Pc& pc, const std::string& path, bool offline,
                    std::optional<std::uint64_t> failsAtByte) {
    std::unique_ptr<PrinterPort> port;
    if (offline) {
        port = std::make_unique<OfflinePrinter>();
    } else if (IsPdfTarget(path)) {
        PdfPrinterDevices devices = MakePdfPrinter(path);
        port = std::move(devices.port);
        pc.SetScreenPrintService(std::move(devices.screenPrint));
    } else {
        port = std::make_unique<FilePrinter>(path);
    }
    if (offline || !IsPdfTarget(path))
        pc.SetScreenPrintService(std::make_unique<PngScreenPrinter>(
            (std::filesystem::path(path).parent_path() / "curvarium-screen").string()));
    // Wraps whichever port was chosen above and takes ownership of it; offline, the failure
    // setting is ignored.
    if (failsAtByte && !offline)
        port = std::make_unique<FailingPrinter>(std::move(port), *failsAtByte);
    pc.SetPrinter(std::move(port));
}

std::string DefaultPrinterPath() {
    const char* setting = std::getenv("CURVARIUM_PRINTER");
    // An empty variable counts as unset.
    if (setting && *setting) return setting;
    return "curvarium-printer.txt";
}

}  // namespace curvarium
