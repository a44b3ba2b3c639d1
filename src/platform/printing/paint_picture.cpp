#include "platform/printing/paint_picture.h"

#include <cstring>
#include <memory>
#include <vector>

namespace curvarium {

void PaintPicture(cairo_t* cr, double x, double y, double width, double height,
                  const RgbImage& image) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, image.width);
    const auto rowBytes = static_cast<std::size_t>(stride);
    const auto dots = static_cast<std::size_t>(image.width);
    std::vector<unsigned char> data(rowBytes * static_cast<std::size_t>(image.height));
    for (int row = 0; row < image.height; ++row)
        std::memcpy(data.data() + static_cast<std::size_t>(row) * rowBytes,
                    image.pixels.data() + static_cast<std::size_t>(row) * dots, dots * 4);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(
        cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_RGB24, image.width,
                                            image.height, stride),
        cairo_surface_destroy);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / image.width, height / image.height);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    // Drawn before the dots' memory goes.
    cairo_surface_flush(cairo_get_target(cr));
}

}  // namespace curvarium
