// The printer's faces: read from their files, or asked for by name when a file cannot be read.

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "platform/printing/printer_faces.h"

namespace curvarium {
namespace {

TEST(PrinterFaces, EachStyleIsReadFromItsFileOrAskedForByName) {
    // The default files must be readable on the machine running the test, since all four styles
    // are expected as FreeType faces.
    const PrinterFaces files;
    // None of the four paths exists, so each style has to fall back to a face chosen by name.
    const PrinterFaces::Files missing = {"/nonexistent/a.ttf", "/nonexistent/b.ttf",
                                         "/nonexistent/c.ttf", "/nonexistent/d.ttf"};
    const PrinterFaces named(missing);
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            SCOPED_TRACE(std::to_string(bold) + std::to_string(italic));
            EXPECT_EQ(cairo_font_face_get_type(files.Face(bold, italic)), CAIRO_FONT_TYPE_FT);
            cairo_font_face_t* face = named.Face(bold, italic);
            // Stops here on another type, because the cairo_toy getters below only work on toy
            // faces.
            ASSERT_EQ(cairo_font_face_get_type(face), CAIRO_FONT_TYPE_TOY);
            EXPECT_EQ(std::string(cairo_toy_font_face_get_family(face)), "DejaVu Sans Mono");
            EXPECT_EQ(cairo_toy_font_face_get_weight(face),
                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            // Cairo keeps oblique and italic apart, so a face asked for as CAIRO_FONT_SLANT_ITALIC
            // would fail here.
            EXPECT_EQ(cairo_toy_font_face_get_slant(face),
                      italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL);
        }
    }
}

}  // namespace
}  // namespace curvarium
