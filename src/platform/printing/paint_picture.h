#pragma once
// A screen copy on a cairo surface: the picture stretched over a rectangle of the context's
// user space, each dot a sharp rectangle, as the printer's pins make them.

#include <cairo.h>

#include "platform/pc/render.h"

namespace curvarium {

void PaintPicture(cairo_t* cr, double x, double y, double width, double height,
                  const RgbImage& image);

}  // namespace curvarium
