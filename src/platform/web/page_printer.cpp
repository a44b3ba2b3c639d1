#include "platform/web/page_printer.h"

#include <cstdio>

#include "platform/pc.h"
#include "platform/printer_text.h"
#include "platform/render.h"
#include "platform/web/page_bridge.h"

namespace curvarium {

bool PagePrinter::Write(std::string_view bytes) {
    job_.append(bytes);
    return true;
}

void PagePrinter::EndJob() {
    if (job_.empty()) return;
    std::string text = PlainTextFromPrinterBytes(job_);
    job_.clear();
    char name[40];
    std::snprintf(name, sizeof name, "curvarium-printer-%03d.txt", ++reports_);
    PageOfferFile("printer", name, "text/plain;charset=utf-8",
                  reinterpret_cast<const std::uint8_t*>(text.data()),
                  static_cast<std::uint32_t>(text.size()));
}

bool PageScreenCopy::PrintScreen(const Pc& pc) {
    if (pc.inTextMode()) return false;
    RgbImage image = RenderScreen(pc, true);
    char name[40];
    std::snprintf(name, sizeof name, "curvarium-screen-%03d.png", ++copies_);
    PageOfferPng("screen", name, image.pixels.data(), image.width, image.height);
    return true;
}

}  // namespace curvarium
