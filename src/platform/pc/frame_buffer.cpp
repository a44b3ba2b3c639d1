#include "platform/pc/frame_buffer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace curvarium {
namespace {

// Nearest integer with halves to even; the caller has already made sure the value is finite and
// of modest size.
long long RoundPixel(double v) {
    return static_cast<long long>(std::nearbyint(v));
}

bool Finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Liang-Barsky: clips the segment to the box [lo, hi] on both axes. Returns false when nothing of
// it lies inside. An end moved onto an edge takes that edge's coordinate exactly, so a line from
// far off the screen (1e30, say) keeps its precision where it crosses the screen.
template <typename Real>
bool ClipSegmentIn(double& x1d, double& y1d, double& x2d, double& y2d, double xlo, double ylo,
                   double xhi, double yhi) {
    const Real x1 = x1d, y1 = y1d, x2 = x2d, y2 = y2d;
    Real t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1;
    const Real dx = x2 - x1, dy = y2 - y1;
    const Real p[4] = {-dx, dx, -dy, dy};
    const Real q[4] = {x1 - xlo, xhi - x1, y1 - ylo, yhi - y1};
    const Real edges[4] = {xlo, xhi, ylo, yhi};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        Real r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r, edge0 = i;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r, edge1 = i;
        }
    }
    auto moved = [&](Real t, int edge, double& x, double& y) {
        if (edge < 0) return;
        if (edge < 2) {
            x = static_cast<double>(edges[edge]);
            y = static_cast<double>(y1 + t * dy);
        } else {
            y = static_cast<double>(edges[edge]);
            x = static_cast<double>(x1 + t * dx);
        }
    };
    double nx1 = x1d, ny1 = y1d, nx2 = x2d, ny2 = y2d;
    moved(t0, edge0, nx1, ny1);
    moved(t1, edge1, nx2, ny2);
    x1d = nx1;
    y1d = ny1;
    x2d = nx2;
    y2d = ny2;
    return std::isfinite(x1d) && std::isfinite(y1d) && std::isfinite(x2d) && std::isfinite(y2d);
}

bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double xlo, double ylo, double xhi,
                 double yhi) {
    // Ends near the limits of the double range give differences that overflow, and the clip then
    // leaves an end where it was: such segments are clipped with the wider type.
    const bool overflows = !std::isfinite(x2 - x1) || !std::isfinite(y2 - y1);
    const bool inside = overflows ? ClipSegmentIn<long double>(x1, y1, x2, y2, xlo, ylo, xhi, yhi)
                                  : ClipSegmentIn<double>(x1, y1, x2, y2, xlo, ylo, xhi, yhi);
    if (!inside) return false;
    // Whatever the arithmetic did, nothing outside the box (give or take rounding) is walked.
    auto within = [](double v, double lo, double hi) { return v >= lo - 0.01 && v <= hi + 0.01; };
    return within(x1, xlo, xhi) && within(x2, xlo, xhi) && within(y1, ylo, yhi) &&
           within(y2, ylo, yhi);
}

}  // namespace

void FrameBuffer::Reset(int width, int height, int colourCount) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    colourCount_ = colourCount;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

void FrameBuffer::Clear(int colour) {
    std::fill(pixels_.begin(), pixels_.end(), MapColour(colour));
}

std::uint8_t FrameBuffer::MapColour(int colour) const {
    if (colourCount_ <= 2) return colour != 0 ? 1 : 0;  // any ink shows on a two-colour screen
    return static_cast<std::uint8_t>(colour & (colourCount_ - 1));
}

std::uint8_t FrameBuffer::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void FrameBuffer::PutPixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = MapColour(colour);
}

void FrameBuffer::SetPixel(double x, double y, int colour) {
    if (!Finite(x, y) || x < -1.0 || y < -1.0 || x > width_ + 1.0 || y > height_ + 1.0) return;
    PutPixel(static_cast<int>(RoundPixel(x)), static_cast<int>(RoundPixel(y)), colour);
}

template <typename Visit>
void FrameBuffer::WalkLine(double x1, double y1, double x2, double y2, Visit&& visit) const {
    if (!Finite(x1, y1) || !Finite(x2, y2)) return;
    // Clip to the screen (half a pixel beyond its edge pixels) so the pixel walk below stays short
    // and in range; lines that lie on the screen are walked from their rounded ends unchanged.
    if (!ClipSegment(x1, y1, x2, y2, -0.49, -0.49, width_ - 0.51, height_ - 0.51)) return;
    WalkEnds({RoundPixel(x1), RoundPixel(y1), RoundPixel(x2), RoundPixel(y2)}, visit);
}

template <typename Visit>
void FrameBuffer::WalkEnds(const PixelLineEnds& ends, Visit&& visit) const {
    long long ax = ends.x1, ay = ends.y1;
    const long long bx = ends.x2, by = ends.y2;
    const auto stride = static_cast<std::size_t>(width_);
    if (ax == bx && ax >= 0 && ax < width_) {
        // A vertical line (the studies' cursors and shading) sets the same pixels as the walk
        // below, every row from one end to the other, without a bounds check per pixel.
        const long long top = std::max(std::min(ay, by), 0LL);
        const long long bottom = std::min(std::max(ay, by), static_cast<long long>(height_) - 1);
        for (long long y = top; y <= bottom; ++y)
            visit(static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(ax));
        return;
    }
    long long dx = std::llabs(bx - ax), dy = -std::llabs(by - ay);
    long long sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    long long err = dx + dy;
    for (;;) {
        if (ax >= 0 && ay >= 0 && ax < width_ && ay < height_)
            visit(static_cast<std::size_t>(ay) * stride + static_cast<std::size_t>(ax));
        if (ax == bx && ay == by) break;
        long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ax += sx;
        }
        if (e2 <= dx) {
            err += dx;
            ay += sy;
        }
    }
}

void FrameBuffer::DrawLine(double x1, double y1, double x2, double y2, int colour) {
    const std::uint8_t ink = MapColour(colour);
    // Plain pointer: a byte store could alias the vector's own pointers otherwise.
    std::uint8_t* pixels = pixels_.data();
    WalkLine(x1, y1, x2, y2, [pixels, ink](std::size_t index) { pixels[index] = ink; });
}

std::size_t FrameBuffer::LinePixels(double x1, double y1, double x2, double y2,
                                    std::span<std::uint32_t> indices,
                                    std::span<std::uint8_t> values) const {
    if (indices.size() < MaxLinePixels() || values.size() < MaxLinePixels()) return 0;
    std::uint32_t* index = indices.data();
    std::uint8_t* value = values.data();
    const std::uint8_t* pixels = pixels_.data();
    std::size_t count = 0;
    WalkLine(x1, y1, x2, y2, [&](std::size_t at) {
        index[count] = static_cast<std::uint32_t>(at);
        value[count] = pixels[at];
        ++count;
    });
    return count;
}

std::size_t FrameBuffer::DrawLineKeeping(double x1, double y1, double x2, double y2, int colour,
                                         std::span<std::uint32_t> indices,
                                         std::span<std::uint8_t> values) {
    const std::optional<PixelLineEnds> ends = LineEnds(x1, y1, x2, y2);
    return ends ? DrawLineKeeping(*ends, colour, indices, values) : 0;
}

std::size_t FrameBuffer::DrawLineKeeping(const PixelLineEnds& ends, int colour,
                                         std::span<std::uint32_t> indices,
                                         std::span<std::uint8_t> values) {
    if (indices.size() < MaxLinePixels() || values.size() < MaxLinePixels()) return 0;
    const std::uint8_t ink = MapColour(colour);
    std::uint32_t* index = indices.data();
    std::uint8_t* value = values.data();
    std::uint8_t* pixels = pixels_.data();
    std::size_t count = 0;
    WalkEnds(ends, [&](std::size_t at) {
        index[count] = static_cast<std::uint32_t>(at);
        value[count] = pixels[at];
        pixels[at] = ink;
        ++count;
    });
    return count;
}

std::optional<PixelLineEnds> FrameBuffer::LineEnds(double x1, double y1, double x2,
                                                   double y2) const {
    if (!Finite(x1, y1) || !Finite(x2, y2)) return std::nullopt;
    if (!ClipSegment(x1, y1, x2, y2, -0.49, -0.49, width_ - 0.51, height_ - 0.51))
        return std::nullopt;
    return PixelLineEnds{RoundPixel(x1), RoundPixel(y1), RoundPixel(x2), RoundPixel(y2)};
}

std::pair<std::uint32_t, std::uint32_t> FrameBuffer::SetPixels(
    std::span<const std::uint32_t> indices, int colour) {
    const std::uint8_t ink = MapColour(colour);
    std::uint8_t* pixels = pixels_.data();
    const std::size_t size = pixels_.size();
    std::uint32_t low = UINT32_MAX, high = 0;
    for (std::uint32_t index : indices) {
        if (index >= size) continue;
        pixels[index] = ink;
        low = std::min(low, index);
        high = std::max(high, index);
    }
    return {low, high};
}

std::pair<std::uint32_t, std::uint32_t> FrameBuffer::RestorePixels(
    std::span<const std::uint32_t> indices, std::span<const std::uint8_t> values) {
    const std::size_t count = std::min(indices.size(), values.size());
    std::uint8_t* pixels = pixels_.data();
    const std::size_t size = pixels_.size();
    std::uint32_t low = UINT32_MAX, high = 0;
    for (std::size_t i = count; i-- > 0;) {
        const std::uint32_t index = indices[i];
        if (index >= size) continue;
        pixels[index] = values[i];
        low = std::min(low, index);
        high = std::max(high, index);
    }
    return {low, high};
}

bool FrameBuffer::SaveRect(double x1, double y1, double x2, double y2, ImageBuffer& buffer) const {
    if (!Finite(x1, y1) || !Finite(x2, y2)) return false;
    double lx = std::min(x1, x2), hx = std::max(x1, x2);
    double ly = std::min(y1, y2), hy = std::max(y1, y2);
    // Wholly left of or above the screen; wholly right of or below it.
    if (hx < -0.5 || hy < -0.5) return false;
    if (lx > width_ - 0.5 || ly > height_ - 0.5) return false;
    long long left = RoundPixel(std::max(lx, -1.0)), top = RoundPixel(std::max(ly, -1.0));
    long long right = RoundPixel(std::min(hx, width_ + 1.0));
    long long bottom = RoundPixel(std::min(hy, height_ + 1.0));
    long long cl = std::max(left, 0LL), ct = std::max(top, 0LL);
    long long cr = std::min(right, static_cast<long long>(width_) - 1);
    long long cb = std::min(bottom, static_cast<long long>(height_) - 1);
    if (cr < cl || cb < ct) return false;
    int w = static_cast<int>(cr - cl + 1), h = static_cast<int>(cb - ct + 1);
    if (ImageBuffer::WordsNeeded(w, h, bitsPerPixel()) > buffer.capacityWords) return false;
    buffer.holdsImage = true;
    buffer.offsetX = static_cast<int>(cl - left);
    buffer.offsetY = static_cast<int>(ct - top);
    buffer.width = w;
    buffer.height = h;
    buffer.left = static_cast<int>(cl);
    buffer.top = static_cast<int>(ct);
    buffer.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The clipped rectangle lies on the screen: copy it row by row.
    const auto stride = static_cast<std::size_t>(width_);
    if (w == 1) {
        // One screen column (a study's cursor): a byte per row, without a copy call per row.
        const std::uint8_t* from =
            pixels_.data() + static_cast<std::size_t>(ct) * stride + static_cast<std::size_t>(cl);
        std::uint8_t* to = buffer.pixels.data();
        for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y) to[y] = from[y * stride];
        return true;
    }
    for (int y = 0; y < h; ++y) {
        auto from = pixels_.begin() +
                    static_cast<std::ptrdiff_t>(
                        (static_cast<std::size_t>(ct) + static_cast<std::size_t>(y)) * stride +
                        static_cast<std::size_t>(cl));
        std::copy(from, from + w,
                  buffer.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) *
                                                                      static_cast<std::size_t>(w)));
    }
    return true;
}

bool FrameBuffer::PutRect(double x, double y, const ImageBuffer& buffer, PutMode mode) {
    if (!buffer.holdsImage || !Finite(x, y)) return false;
    if (buffer.width < 0 || buffer.height < 0 ||
        buffer.pixels.size() <
            static_cast<std::size_t>(buffer.width) * static_cast<std::size_t>(buffer.height))
        return false;
    if (std::fabs(x) > 1e6 || std::fabs(y) > 1e6) return false;
    long long left = RoundPixel(x) + buffer.offsetX, top = RoundPixel(y) + buffer.offsetY;
    const int highest = highestColour();
    // The part of the rectangle that falls on the screen, copied (or complemented) row by row.
    const long long firstCol = std::max(0LL, -left);
    const long long lastCol = std::min<long long>(buffer.width, width_ - left);  // one past
    const auto stride = static_cast<std::size_t>(width_);
    if (mode == PutMode::Replace && lastCol - firstCol == 1) {
        // One screen column (a study's cursor put back): a byte per row on the screen.
        const long long firstRow = std::max(0LL, -top);
        const long long lastRow = std::min<long long>(buffer.height, height_ - top);  // one past
        // Plain pointers: a byte store could alias the vectors' own pointers otherwise.
        std::uint8_t* to = pixels_.data() + static_cast<std::size_t>(left + firstCol);
        const std::uint8_t* from = buffer.pixels.data() + static_cast<std::size_t>(firstCol);
        const auto width = static_cast<std::size_t>(buffer.width);
        for (long long row = firstRow; row < lastRow; ++row)
            to[static_cast<std::size_t>(top + row) * stride] =
                from[static_cast<std::size_t>(row) * width];
        return true;
    }
    for (int row = 0; row < buffer.height && firstCol < lastCol; ++row) {
        const long long py = top + row;
        if (py < 0 || py >= height_) continue;
        const std::uint8_t* from =
            buffer.pixels.data() +
            static_cast<std::size_t>(row) * static_cast<std::size_t>(buffer.width);
        std::uint8_t* to = pixels_.data() + static_cast<std::size_t>(py) * stride;
        if (mode == PutMode::Replace) {
            std::copy(from + firstCol, from + lastCol, to + left + firstCol);
            continue;
        }
        for (long long col = firstCol; col < lastCol; ++col)
            to[left + col] = static_cast<std::uint8_t>(highest - from[col]);
    }
    return true;
}

namespace {

// For each 8-bit glyph row, a byte per dot: 0xFF where the dot is set, from the left.
constexpr std::array<std::uint64_t, 256> MakeDotMasks() {
    std::array<std::uint64_t, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int dot = 0; dot < 8; ++dot)
            if (bits & (0x80 >> dot)) masks[static_cast<std::size_t>(bits)] |= 0xFFull << (8 * dot);
    return masks;
}
constexpr std::array<std::uint64_t, 256> kDotMasks = MakeDotMasks();

}  // namespace

void FrameBuffer::DrawGlyph(int left, int top, std::span<const std::uint8_t> rows, int cellWidth,
                            int fg, int bg) {
    const auto height = static_cast<int>(rows.size());
    if (cellWidth == 8 && left >= 0 && top >= 0 && left + 8 <= width_ && top + height <= height_) {
        // A whole cell on the screen (the usual case): eight dots at a time, dot 0 in the lowest
        // byte.
        const std::uint64_t ink = 0x0101010101010101ull * MapColour(fg);
        const std::uint64_t paper = 0x0101010101010101ull * MapColour(bg);
        for (int r = 0; r < height; ++r) {
            const std::uint64_t mask = kDotMasks[rows[static_cast<std::size_t>(r)]];
            const std::uint64_t dots = (ink & mask) | (paper & ~mask);
            std::uint8_t* to =
                pixels_.data() +
                static_cast<std::size_t>(top + r) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(left);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(to, &dots, sizeof dots);
            } else {
                for (int d = 0; d < 8; ++d) to[d] = static_cast<std::uint8_t>(dots >> (8 * d));
            }
        }
        return;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < cellWidth; ++c) {
            bool on = c < 8 && (rows[r] & (0x80 >> c)) != 0;
            PutPixel(left + c, top + static_cast<int>(r), on ? fg : bg);
        }
    }
}

void FrameBuffer::ScrollUp(int rows, int colour) {
    if (rows <= 0) return;
    if (rows >= height_) {
        Clear(colour);
        return;
    }
    auto stride = static_cast<std::size_t>(width_);
    std::copy(
        pixels_.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(rows)),
        pixels_.end(), pixels_.begin());
    std::fill(pixels_.end() - static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(rows)),
              pixels_.end(), MapColour(colour));
}

}  // namespace curvarium
