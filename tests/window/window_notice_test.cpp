// The host's notice over the bottom of the picture ("Informe enviado a aula"): in the window's
// pixels for its time, never in the PC's own screen, gone when its time is up.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/pc.h"
#include "platform/pc/render.h"
#include "platform/picture/notice_overlay.h"
#include "platform/sdl/sdl_host.h"

namespace curvarium {
namespace {

struct Counts {
    int yellow = 0, black = 0, other = 0;
};

// The pixels of rows [top, bottom) of the window's 800-wide picture at column 100.
Counts CountRows(const RgbImage& shot, int top, int bottom, std::uint32_t background) {
    Counts counts;
    for (int y = top; y < bottom; ++y)
        for (int x = 100; x < 900; ++x) {
            const std::uint32_t pixel =
                shot.pixels[static_cast<std::size_t>(y) * 1000 + static_cast<std::size_t>(x)];
            if (pixel == 0xFFFF55)
                ++counts.yellow;
            else if (pixel == 0x000000)
                ++counts.black;
            else if (pixel != background)
                ++counts.other;
        }
    return counts;
}

std::unique_ptr<SdlHost> OpenWindow(std::uint64_t noticeMs) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    SdlHostOptions options;
    options.windowWidth = 1000;  // the picture is 800x600 from column 100
    options.windowHeight = 600;
    options.noticeMs = noticeMs;
    std::unique_ptr<SdlHost> host = CreateSdlHost(error, options);
    EXPECT_TRUE(host) << error;
    return host;
}

TEST(WindowNotice, StandsOverTheBottomOfThePictureAndNotOnThePcsScreen) {
    std::unique_ptr<SdlHost> host = OpenWindow(kNoticeMs);
    ASSERT_TRUE(host);
    Pc pc;
    pc.AttachHost(host.get());
    pc.SetColour(15, 1);
    pc.ClearScreen();
    host->ShowNotice("Informe guardado en /home/ana/curvarium-informe-003.pdf");
    EXPECT_EQ(host->notice(), "Informe guardado en /home/ana/curvarium-informe-003.pdf");
    const RgbImage shot = host->CaptureWindow(pc);
    const NoticeBand band = NoticeBandFor(600);
    ASSERT_GT(band.top, 500);
    const Counts inBand = CountRows(shot, band.top, band.bottom, PaletteColour(1));
    EXPECT_GT(inBand.yellow, 300) << "the letters";
    EXPECT_GT(inBand.black, inBand.yellow) << "the band around them";
    EXPECT_EQ(inBand.other, 0);
    const Counts above = CountRows(shot, 0, band.top, PaletteColour(1));
    EXPECT_EQ(above.yellow + above.black + above.other, 0) << "the picture above is untouched";
    // The PC's own screen (what a screen copy and a report take) carries no notice.
    const RgbImage screen = RenderScreen(pc, true);
    for (std::uint32_t pixel : screen.pixels) ASSERT_EQ(pixel, PaletteColour(1));
}

TEST(WindowNotice, GoesWhenItsTimeIsUp) {
    std::unique_ptr<SdlHost> host = OpenWindow(0);
    ASSERT_TRUE(host);
    Pc pc;
    pc.AttachHost(host.get());
    pc.SetColour(15, 1);
    pc.ClearScreen();
    host->ShowNotice("Informe enviado a aula");
    const RgbImage shot = host->CaptureWindow(pc);
    const Counts all = CountRows(shot, 0, 600, PaletteColour(1));
    EXPECT_EQ(all.yellow + all.black + all.other, 0);
    EXPECT_EQ(host->notice(), "");
}

TEST(WindowNotice, ALongTextKeepsItsEnd) {
    std::vector<std::uint32_t> wide(800 * 600, 1), narrow(200 * 600, 1);
    const std::string text = "Pantalla guardada en /home/ana/curvarium-004.png";
    DrawNotice(wide, 800, 600, text);
    DrawNotice(narrow, 200, 600, text);
    // The last letters stand at the narrow band's end as they stand after the whole text.
    const NoticeBand band = NoticeBandFor(600);
    const int cell = 8 * band.scale, left = 4 * band.scale;
    const int letters = (200 - 2 * left) / cell;
    const int wideStart = left + (static_cast<int>(text.size()) - letters + 3) * cell;
    const int narrowStart = left + 3 * cell;  // after "..."
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = 0; x < (letters - 3) * cell; ++x)
            ASSERT_EQ(narrow[static_cast<std::size_t>(y * 200 + narrowStart + x)],
                      wide[static_cast<std::size_t>(y * 800 + wideStart + x)])
                << x << "," << y;
}

}  // namespace
}  // namespace curvarium
