#pragma once
// The printer's face for cairo in its four styles: a monospaced face with every code page 437
// character (Debian: fonts-dejavu-core), read from its files so that no font configuration is
// involved; by name where a file cannot be read.

#include <cairo.h>

#include <array>
#include <memory>
#include <string>

namespace curvarium {

class PrinterFaces {
  public:
    // The files of the styles: plain, bold, oblique, bold oblique.
    using Files = std::array<std::string, 4>;
    static const Files kDejaVuFiles;

    explicit PrinterFaces(const Files& files = kDejaVuFiles);

    cairo_font_face_t* Face(bool bold, bool italic) const {
        return faces_[(bold ? 1u : 0u) + (italic ? 2u : 0u)].get();
    }

  private:
    using FontFace = std::unique_ptr<cairo_font_face_t, decltype(&cairo_font_face_destroy)>;
    std::array<FontFace, 4> faces_ = {
        FontFace(nullptr, cairo_font_face_destroy), FontFace(nullptr, cairo_font_face_destroy),
        FontFace(nullptr, cairo_font_face_destroy), FontFace(nullptr, cairo_font_face_destroy)};
};

}  // namespace curvarium
