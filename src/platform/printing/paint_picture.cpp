#include "platform/printing/paint_picture.h"

#include <cstring>
#include <memory>

namespace curvarium {

void PaintPicture(cairo_t* cr, double x, double y, double width, double height,
                  const RgbImage& image) {
    // The picture's own surface holds its dots: the document may read them after this returns
    // (a PDF keeps the picture until its page is written).
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height),
        cairo_surface_destroy);
    if (unsigned char* data = cairo_image_surface_get_data(picture.get())) {
        const auto rowBytes =
            static_cast<std::size_t>(cairo_image_surface_get_stride(picture.get()));
        const auto dots = static_cast<std::size_t>(image.width);
        for (int row = 0; row < image.height; ++row)
            std::memcpy(data + static_cast<std::size_t>(row) * rowBytes,
                        image.pixels.data() + static_cast<std::size_t>(row) * dots, dots * 4);
        cairo_surface_mark_dirty(picture.get());
    }
    // A picture cairo could not make puts the context in error, which fails the job.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / image.width, height / image.height);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace curvarium
