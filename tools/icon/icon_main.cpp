// curvarium-icon: draws the program's icon with the PC's own VGA drawing and renderer (a blue
// square with the axes and a plotted curve, as on the graph screen) and writes it as PNG files
// of the sizes given, for the desktop's icon theme.
//
// usage: curvarium-icon OUTDIR SIZE...   (writes OUTDIR/SIZExSIZE.png)

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/pc/pc.h"
#include "platform/pc/render.h"
#include "platform/picture/png_writer.h"

namespace {

using namespace curvarium;

// The icon is drawn on a square of the VGA screen, this many pixels a side.
constexpr int kSide = 480;
constexpr int kLeft = (640 - kSide) / 2;

// VGA palette indices.
constexpr int kBlue = 1;
constexpr int kWhite = 15;
constexpr int kYellow = 14;
constexpr int kLightCyan = 11;

void ThickLine(Pc& pc, double x1, double y1, double x2, double y2, int colour, int width) {
    for (int dx = -width / 2; dx <= width / 2; ++dx)
        for (int dy = -width / 2; dy <= width / 2; ++dy)
            pc.DrawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy, colour);
}

void DrawIcon(Pc& pc) {
    pc.SetGraphicsMode(mode::kVga);
    for (int y = 0; y < kSide; ++y) pc.DrawLine(kLeft, y, kLeft + kSide - 1, y, kBlue);
    const double originX = kLeft + kSide * 0.5;
    const double originY = kSide * 0.62;
    ThickLine(pc, kLeft + 24, originY, kLeft + kSide - 24, originY, kWhite, 9);  // X axis
    ThickLine(pc, originX, 24, originX, kSide - 24, kWhite, 9);                  // Y axis
    // A cubic and a wave, plotted column by column as the plot engine joins its points.
    double lastCubic = 0, lastWave = 0;
    for (int column = 40; column <= kSide - 40; column += 4) {
        const double x = (column - kSide * 0.5) / (kSide * 0.22);
        const double cubic = originY - (x * x * x - 3 * x) * kSide * 0.09;
        const double wave = originY - std::sin(x * 2.2) * kSide * 0.16;
        if (column > 40) {
            ThickLine(pc, kLeft + column - 4, lastWave, kLeft + column, wave, kLightCyan, 11);
            ThickLine(pc, kLeft + column - 4, lastCubic, kLeft + column, cubic, kYellow, 19);
        }
        lastCubic = cubic;
        lastWave = wave;
    }
}

// The square cut out of the screen, averaged down (or repeated up) to size x size.
RgbImage Scaled(const RgbImage& screen, int size) {
    RgbImage icon;
    icon.width = icon.height = size;
    icon.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const int x0 = i * kSide / size, x1 = std::max(x0 + 1, (i + 1) * kSide / size);
            const int y0 = j * kSide / size, y1 = std::max(y0 + 1, (j + 1) * kSide / size);
            unsigned long r = 0, g = 0, b = 0, n = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::uint32_t p =
                        screen.pixels[static_cast<std::size_t>(y) *
                                          static_cast<std::size_t>(screen.width) +
                                      static_cast<std::size_t>(kLeft + x)];
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            }
            icon.pixels[static_cast<std::size_t>(j * size + i)] = static_cast<std::uint32_t>(
                ((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((b + n / 2) / n));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: curvarium-icon OUTDIR SIZE...\n";
        return 2;
    }
    Pc pc;
    DrawIcon(pc);
    const RgbImage screen = RenderScreen(pc, true);
    std::filesystem::create_directories(argv[1]);
    for (int a = 2; a < argc; ++a) {
        const int size = std::atoi(argv[a]);
        if (size < 8 || size > 1024) {
            std::cerr << "curvarium-icon: a size from 8 to 1024, not " << argv[a] << "\n";
            return 2;
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (!WritePng((std::filesystem::path(argv[1]) / name).string(), Scaled(screen, size))) {
            std::cerr << "curvarium-icon: cannot write " << name << "\n";
            return 1;
        }
    }
    return 0;
}
