#pragma once
// Scales the PC's picture to the window in software, so that the window is only redrawn where
// the picture changed. Each window pixel is the average of the part of the picture it covers:
// enlarging keeps every dot a crisp block (only the dots cut by a pixel edge are blended), and
// shrinking blends neighbouring rows and columns instead of dropping them, so a one-dot line
// such as an axis never vanishes.

#include <cstdint>
#include <vector>

#include "platform/pc/render.h"
#include "platform/picture/window_layout.h"

namespace curvarium {

// A rectangle of pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct PixelSpan {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelSpan&) const = default;
};

// Where a picture of the given size goes in an output: the centred 4:3 box, made the nearest
// whole multiple of the picture's own 4:3 size when that is less than a tenth smaller, so that
// a window close to twice the picture shows it at exactly twice.
WindowRect PictureRect(int outputWidth, int outputHeight, int pictureWidth);

// The pixels where two pictures of the same size differ; everything when the sizes differ.
PixelSpan ChangedSpan(const RgbImage& before, const RgbImage& after);

class PictureScaler {
  public:
    // Prepares the weights for a picture of sourceWidth x sourceHeight shown in targetWidth x
    // targetHeight pixels. Cheap when nothing changed.
    void Configure(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

    // Scales the part of the picture that covers the changed source pixels into target (a
    // buffer of targetWidth x targetHeight, 0xRRGGBB) and gives the target pixels written.
    PixelSpan Scale(const RgbImage& source, PixelSpan changed, std::vector<std::uint32_t>& target);

  private:
    // The source pixels that make up each target pixel along one axis, with weights in 1/256.
    struct Axis {
        std::vector<int> first;              // first source pixel of each target pixel
        std::vector<int> count;              // how many source pixels
        std::vector<std::uint16_t> weights;  // kMaxTaps per target pixel
        int sourceSize = 0;
        int targetSize = 0;
        void Build(int source, int target);
        // The target pixels whose sources meet [from, to).
        void Cover(int from, int to, int& targetFrom, int& targetTo) const;
    };
    static constexpr int kMaxTaps = 4;

    Axis x_, y_;
};

}  // namespace curvarium
