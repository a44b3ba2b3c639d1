#include "platform/picture/picture_scaler.h"

#include <algorithm>

namespace curvarium {

// With a 640-dot picture, a 1400x1050 output gives multiple 2 and width 1280; the 120 pixels lost
// are under a tenth of 1400, so the result is 1280x960 at (60, 45). In a 1500x1125 output 220
// would be lost, and the box stays as it is.
WindowRect PictureRect(int outputWidth, int outputHeight, int pictureWidth) {
    WindowRect box = LetterboxRect(outputWidth, outputHeight);
    if (pictureWidth <= 0 || box.width < pictureWidth) return box;
    const int multiple = box.width / pictureWidth;
    const int width = multiple * pictureWidth;
    // Within a tenth of a whole multiple: take the multiple, every dot the same size.
    if (static_cast<long long>(box.width - width) * 10 >= box.width) return box;
    const int height = width * 3 / 4;
    if (height > outputHeight) return box;
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

PixelSpan ChangedSpan(const RgbImage& before, const RgbImage& after) {
    if (before.width != after.width || before.height != after.height ||
        before.pixels.size() != after.pixels.size())
        return {0, 0, after.width, after.height};
    // Starts inside out, so the first differing row sets all four edges and a span still empty
    // after the loop means that no row differed.
    PixelSpan span{after.width, after.height, 0, 0};
    const auto width = static_cast<std::size_t>(after.width);
    for (int y = 0; y < after.height; ++y) {
        const std::uint32_t* a = before.pixels.data() + static_cast<std::size_t>(y) * width;
        const std::uint32_t* b = after.pixels.data() + static_cast<std::size_t>(y) * width;
        // Skipping equal rows is also what stops the two scans below: they have no bounds check
        // and rely on a differing pixel in the row.
        if (std::equal(a, a + after.width, b)) continue;
        int left = 0;
        while (a[left] == b[left]) ++left;
        int right = after.width;
        while (a[right - 1] == b[right - 1]) --right;
        span.x0 = std::min(span.x0, left);
        span.x1 = std::max(span.x1, right);
        span.y0 = std::min(span.y0, y);
        span.y1 = y + 1;
    }
    if (span.empty()) return {};
    return span;
}

void PictureScaler::Axis::Build(int source, int target) {
    sourceSize = source;
    targetSize = target;
    first.assign(static_cast<std::size_t>(target), 0);
    count.assign(static_cast<std::size_t>(target), 0);
    weights.assign(static_cast<std::size_t>(target) * kMaxTaps, 0);
    // Measured in 1/target of a source pixel, target pixel i covers [i*source, (i+1)*source)
    // and source pixel s covers [s*target, (s+1)*target).
    for (int i = 0; i < target; ++i) {
        const long long from = static_cast<long long>(i) * source;
        const long long to = from + source;
        const int s0 = static_cast<int>(from / target);
        // to is at most source * target, so s1 is at most the last source pixel.
        const int s1 = static_cast<int>((to - 1) / target);
        // Shrinking by more than kMaxTaps - 1 would need more taps; the window's minimum size
        // keeps it at most a half, and beyond that the outer taps are simply dropped.
        const int taps = std::min(s1 - s0 + 1, kMaxTaps);
        std::uint16_t* w = &weights[static_cast<std::size_t>(i) * kMaxTaps];
        int total = 0;
        for (int t = 0; t < taps; ++t) {
            const long long lo = std::max(from, static_cast<long long>(s0 + t) * target);
            const long long hi = std::min(to, static_cast<long long>(s0 + t + 1) * target);
            w[t] = static_cast<std::uint16_t>((hi - lo) * 256 / source);
            total += w[t];
        }
        // Rounding goes to the heaviest tap (the first of equals) so that a flat colour stays
        // exactly that colour.
        std::uint16_t& largest = *std::max_element(w, w + taps);
        largest = static_cast<std::uint16_t>(largest + (256 - total));
        first[static_cast<std::size_t>(i)] = s0;
        count[static_cast<std::size_t>(i)] = taps;
    }
}

// Doubling 640 to 1280, the source range [10, 12) gives [19, 26), where the exact answer is [20,
// 24). The result is clamped to the target, so the margin cannot run past its edges.
void PictureScaler::Axis::Cover(int from, int to, int& targetFrom, int& targetTo) const {
    // Target pixel i starts in source pixel i*source/target; one more on each side catches the
    // pixels that only touch the range.
    targetFrom = std::max(
        0,
        static_cast<int>(static_cast<long long>(from) * targetSize / std::max(sourceSize, 1)) - 1);
    targetTo = std::min(
        targetSize,
        static_cast<int>(static_cast<long long>(to) * targetSize / std::max(sourceSize, 1)) + 2);
}

void PictureScaler::Configure(int sourceWidth, int sourceHeight, int targetWidth,
                              int targetHeight) {
    // Each axis is rebuilt on its own, so a change of height alone keeps the horizontal table.
    if (x_.sourceSize != sourceWidth || x_.targetSize != targetWidth)
        x_.Build(sourceWidth, targetWidth);
    if (y_.sourceSize != sourceHeight || y_.targetSize != targetHeight)
        y_.Build(sourceHeight, targetHeight);
}

PixelSpan PictureScaler::Scale(const RgbImage& source, PixelSpan changed,
                               std::vector<std::uint32_t>& target) {
    if (changed.empty() || source.width != x_.sourceSize || source.height != y_.sourceSize ||
        x_.targetSize <= 0 || y_.targetSize <= 0)
        return {};
    const auto targetWidth = static_cast<std::size_t>(x_.targetSize);
    const auto sourceWidth = static_cast<std::size_t>(source.width);
    // Pixels outside the span keep their old values. After a change of target width those values
    // belong to other positions, so the next call must pass the whole picture as changed.
    target.resize(targetWidth * static_cast<std::size_t>(y_.targetSize));
    PixelSpan out;
    x_.Cover(changed.x0, changed.x1, out.x0, out.x1);
    y_.Cover(changed.y0, changed.y1, out.y0, out.y1);
    const std::uint32_t* pixels = source.pixels.data();
    for (int j = out.y0; j < out.y1; ++j) {
        const int sy = y_.first[static_cast<std::size_t>(j)];
        const int ty = y_.count[static_cast<std::size_t>(j)];
        const std::uint16_t* wy = &y_.weights[static_cast<std::size_t>(j) * kMaxTaps];
        std::uint32_t* row = target.data() + static_cast<std::size_t>(j) * targetWidth;
        for (int i = out.x0; i < out.x1; ++i) {
            const int sx = x_.first[static_cast<std::size_t>(i)];
            const int tx = x_.count[static_cast<std::size_t>(i)];
            const std::uint16_t* wx = &x_.weights[static_cast<std::size_t>(i) * kMaxTaps];
            // The weights of each axis add up to 256, so a channel sum is at most 255 * 65536,
            // which fits in 32 bits even with the rounding term.
            std::uint32_t r = 0, g = 0, b = 0;
            for (int v = 0; v < ty; ++v) {
                const std::uint32_t* line =
                    pixels + static_cast<std::size_t>(sy + v) * sourceWidth + sx;
                std::uint32_t hr = 0, hg = 0, hb = 0;
                for (int u = 0; u < tx; ++u) {
                    const std::uint32_t p = line[u];
                    hr += wx[u] * ((p >> 16) & 0xFF);
                    hg += wx[u] * ((p >> 8) & 0xFF);
                    hb += wx[u] * (p & 0xFF);
                }
                r += wy[v] * hr;
                g += wy[v] * hg;
                b += wy[v] * hb;
            }
            // Both weight scales are removed in one step, dividing by 65536 with rounding. An even
            // blend of 0 and 255 sums to 8355840, and adding 32768 gives exactly 128.
            row[i] = (((r + 32768) >> 16) << 16) | (((g + 32768) >> 16) << 8) | ((b + 32768) >> 16);
        }
    }
    return out;
}

}  // namespace curvarium
