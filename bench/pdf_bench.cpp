// Time to print one report on the virtual PDF printer: the ESC/P bytes of a two-function report
// with a list of twenty points and its error line, then a CGA screen copy, up to the finished
// document on disk.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/pc/cp437.h"
#include "platform/pc/render.h"
#include "platform/printing/pdf_printer.h"
#include "platform/printing/printers.h"

namespace curvarium {
namespace {

std::string ReportBytes() {
    std::string bytes =
        "\r\n\r\n\x1b"
        "D\x0f#";
    bytes += '\0';
    bytes +=
        "\x1bG\r\n\x1b"
        "E\r\n\x0eX^2-2\r\n\x0eSEN(X)/X\r\n\r\n\r\n";
    bytes += Cp437("\x0eMáximos:\r\n\r\n");
    for (int i = 0; i < 20; ++i)
        bytes +=
            Cp437("x = -" + std::to_string(i) + ".25 \ty =  " + std::to_string(2 * i) + ".5 \r\n");
    bytes += Cp437("\r\n\r\nError: δx = ± .025      δy = ± .0012 \r\n\r\n");
    bytes += Cp437("Valor Unidad eje X: 1         Valor Unidad eje Y: 1 \r\n\r\n\r\n");
    return bytes;
}

RgbImage CgaScreen() {
    RgbImage image;
    image.width = 320;
    image.height = 200;
    image.pixels.resize(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            image.pixels[static_cast<std::size_t>(y * 320 + x)] =
                (x == 160 || y == 100 || (x * x / 160) == y) ? 0xFFFF55 : 0x555555;
    return image;
}

void PrintOneReportToPdf(benchmark::State& state) {
    const std::string bytes = ReportBytes();
    const RgbImage screen = CgaScreen();
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() / "curvarium-bench-report.pdf";
    for (auto _ : state) {
        std::filesystem::remove(pdf);
        PdfPrinter printer(PdfFileDelivery(pdf.string()));
        printer.Write(bytes);
        printer.PrintPicture(screen);
        printer.EndJob();
    }
    std::filesystem::remove(pdf);
}
BENCHMARK(PrintOneReportToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curvarium

BENCHMARK_MAIN();
