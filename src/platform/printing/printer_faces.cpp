#include "platform/printing/printer_faces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace curvarium {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans Mono";
const cairo_user_data_key_t kFaceKey{};

// A FreeType face and the share of the library it was opened with, closed in that order. cairo
// may keep a face in its caches after the job, so each face owns its hold, which cairo lets go
// with the face; the last share closes the library.
struct HeldFace {
    HeldFace(std::shared_ptr<FT_LibraryRec_> shared, FT_Face opened)
        : library(std::move(shared)), face(opened, FT_Done_Face) {}
    std::shared_ptr<FT_LibraryRec_> library;
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> face;
};

void ReleaseFace(void* data) {
    delete static_cast<HeldFace*>(data);
}

}  // namespace

const PrinterFaces::Files PrinterFaces::kDejaVuFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-BoldOblique.ttf",
};

PrinterFaces::PrinterFaces(const Files& files) {
    FT_Library opened = nullptr;
    const std::shared_ptr<FT_LibraryRec_> library(FT_Init_FreeType(&opened) == 0 ? opened : nullptr,
                                                  FT_Done_FreeType);
    for (std::size_t style = 0; style < faces_.size(); ++style) {
        FT_Face face = nullptr;
        if (library && FT_New_Face(library.get(), files[style].c_str(), 0, &face) == 0) {
            auto held = std::make_unique<HeldFace>(library, face);
            FontFace ft(cairo_ft_font_face_create_for_ft_face(face, 0), cairo_font_face_destroy);
            if (cairo_font_face_set_user_data(ft.get(), &kFaceKey, held.get(), ReleaseFace) ==
                CAIRO_STATUS_SUCCESS) {
                held.release();  // cairo's now, until it lets the face go
                faces_[style] = std::move(ft);
                continue;
            }
        }
        faces_[style].reset(cairo_toy_font_face_create(
            kFontFamily, (style & 2) ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
            (style & 1) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL));
    }
}

}  // namespace curvarium
