#pragma once
// The pixels of the active graphics mode as palette indices, with the drawing operations of the
// PC's graphics layer. Every coordinate is clipped to the screen, so no call can write outside
// the buffer whatever numbers it is given (huge, negative, infinite or NaN).

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/pc/image_buffer.h"

namespace curvarium {

enum class PutMode { Replace, Complement };

// The ends of a line in whole pixels, as a line is drawn from them after clipping to the screen.
struct PixelLineEnds {
    long long x1 = 0;
    long long y1 = 0;
    long long x2 = 0;
    long long y2 = 0;
};

class FrameBuffer {
  public:
    void Reset(int width, int height, int colourCount);

    int width() const { return width_; }
    int height() const { return height_; }
    int colourCount() const { return colourCount_; }
    int bitsPerPixel() const { return colourCount_ >= 16 ? 4 : colourCount_ >= 4 ? 2 : 1; }
    int highestColour() const { return colourCount_ - 1; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void Clear(int colour);
    // The palette index stored for a colour number in this mode.
    std::uint8_t MapColour(int colour) const;
    // Pixel at integer coordinates; 0 outside the screen.
    std::uint8_t Pixel(int x, int y) const;
    void PutPixel(int x, int y, int colour);

    // Coordinates as reals, rounded to the nearest pixel (halves to even).
    void SetPixel(double x, double y, int colour);
    void DrawLine(double x1, double y1, double x2, double y2, int colour);
    // The most pixels one line can set: one per row or per column of the screen.
    std::size_t MaxLinePixels() const {
        return static_cast<std::size_t>(width_ > height_ ? width_ : height_) + 1;
    }
    // The pixels that DrawLine sets for these ends: their screen indices (y * width + x) and
    // present values, written from the start of the spans (each at least MaxLinePixels() long);
    // returns how many.
    std::size_t LinePixels(double x1, double y1, double x2, double y2,
                           std::span<std::uint32_t> indices, std::span<std::uint8_t> values) const;
    // DrawLine keeping what it covers: the pixels' indices and former values, as LinePixels gives
    // them, in one walk over the line. Returns how many.
    std::size_t DrawLineKeeping(double x1, double y1, double x2, double y2, int colour,
                                std::span<std::uint32_t> indices, std::span<std::uint8_t> values);
    // The same from the ends LineEnds gives.
    std::size_t DrawLineKeeping(const PixelLineEnds& ends, int colour,
                                std::span<std::uint32_t> indices, std::span<std::uint8_t> values);
    // The rounded ends DrawLine walks between for these ends; nothing when no pixel of the line
    // is on the screen.
    std::optional<PixelLineEnds> LineEnds(double x1, double y1, double x2, double y2) const;
    // Sets the pixels at screen indices (out-of-range ones are skipped) in a colour: the lines
    // those indices came from, drawn. Returns the lowest and highest index.
    std::pair<std::uint32_t, std::uint32_t> SetPixels(std::span<const std::uint32_t> indices,
                                                      int colour);
    // Stores values read before at screen indices (out-of-range ones are skipped): what was under
    // a line put back. The last index first, so that a pixel kept twice, by lines drawn one after
    // the other over it, gets back the value it had before the first. Returns the lowest and
    // highest index.
    std::pair<std::uint32_t, std::uint32_t> RestorePixels(std::span<const std::uint32_t> indices,
                                                          std::span<const std::uint8_t> values);

    // Saves the rectangle between two corners, both included, clipped to the screen. Returns false
    // and leaves the buffer unchanged when the rectangle lies off the screen or is too big for the
    // buffer's capacity.
    bool SaveRect(double x1, double y1, double x2, double y2, ImageBuffer& buffer) const;
    // Puts a saved rectangle back with its top-left corner at (x, y), clipped to the screen.
    bool PutRect(double x, double y, const ImageBuffer& buffer, PutMode mode);

    // Draws one character cell: set glyph bits in fg, the others in bg.
    void DrawGlyph(int left, int top, std::span<const std::uint8_t> rows, int cellWidth, int fg,
                   int bg);

    // Moves the pixel rows up by `rows` and fills the freed rows with colour.
    void ScrollUp(int rows, int colour);

  private:
    // Calls visit(index) for each on-screen pixel of the line between the ends, in the order
    // DrawLine sets them.
    template <typename Visit>
    void WalkLine(double x1, double y1, double x2, double y2, Visit&& visit) const;
    // The same from ends already clipped and rounded (LineEnds).
    template <typename Visit>
    void WalkEnds(const PixelLineEnds& ends, Visit&& visit) const;

    int width_ = 0;
    int height_ = 0;
    int colourCount_ = 2;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace curvarium
