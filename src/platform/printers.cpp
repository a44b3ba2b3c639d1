#include "platform/printers.h"

#include <cstdio>
#include <cstdlib>

#include "platform/numbered_file.h"
#include "platform/pc.h"
#include "platform/png_writer.h"
#include "platform/render.h"

namespace curvarium {

bool FilePrinter::Write(std::string_view bytes) {
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    return (std::fclose(f) == 0) && ok;
}

bool PngScreenPrinter::PrintScreen(const Pc& pc) {
    if (pc.inTextMode()) return false;
    std::string path = NextFreeNumberedPath(prefix_, ".png");
    if (path.empty() || !WritePng(path, RenderScreen(pc, true))) return false;
    lastPath_ = path;
    return true;
}

std::string DefaultPrinterPath() {
    const char* setting = std::getenv("CURVARIUM_PRINTER");
    if (setting && *setting) return setting;
    return "curvarium-printer.txt";
}

}  // namespace curvarium
