// A screen copy painted on a cairo surface: every device pixel read back.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/printing/paint_picture.h"

namespace curvarium {
namespace {

// A picture of 3 x 2 dots, each its own colour, stretched over a rectangle 2 pixels a dot
// across and 3 down, on a surface of another colour: each dot is a sharp rectangle in its place,
// and nothing is painted outside the rectangle.
TEST(PaintPicture, EachDotIsASharpRectangleInItsPlace) {
    RgbImage picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    constexpr std::uint32_t kPaper = 0x808080;
    constexpr int kWidth = 10, kHeight = 9, kLeft = 3, kTop = 1, kAcross = 2, kDown = 3;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                                cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.5 * 256 / 255, 0.5 * 256 / 255, 0.5 * 256 / 255);
    cairo_paint(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    PaintPicture(cr.get(), kLeft, kTop, 3 * kAcross, 2 * kDown, picture);
    // The context is left as it was: its own source, no translation, no scale.
    cairo_rectangle(cr.get(), kWidth - 1, kHeight - 1, 1, 1);
    cairo_fill(cr.get());
    cairo_surface_flush(surface.get());

    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::string wrong;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int dotX = (x - kLeft) / kAcross, dotY = (y - kTop) / kDown;
            const bool inside = x >= kLeft && y >= kTop && dotX < 3 && dotY < 2;
            const bool corner = x == kWidth - 1 && y == kHeight - 1;
            const std::uint32_t expected =
                inside ? picture.pixels[static_cast<std::size_t>(dotY * 3 + dotX)]
                       : (corner ? 0x000000 : kPaper);
            std::uint32_t got = 0;
            std::memcpy(&got, data + y * stride + x * 4, 4);
            if ((got & 0xFFFFFF) != expected)
                wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    EXPECT_EQ(wrong, "") << "pixels not of their dot's colour";
}

}  // namespace
}  // namespace curvarium
