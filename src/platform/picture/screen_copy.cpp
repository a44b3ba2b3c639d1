/*
 * Enlarges a native screen to a 4:3 picture by running the scaler once over all of it.
 */
#include "platform/picture/screen_copy.h"

#include "platform/picture/picture_scaler.h"

namespace curvarium {
namespace {

constexpr int kCopyWidth = 1280;

}  // namespace

PictureSize ScreenCopySize(int nativeWidth) {
    if (nativeWidth <= 0) return {};
    // Rounds up: 720 gives 1999 / 720 = 2, where plain division would give 1 and a copy narrower
    // than 1280.
    const int times = (kCopyWidth + nativeWidth - 1) / nativeWidth;
    const int width = nativeWidth * times;
    return {width, width * 3 / 4};
}

RgbImage ScreenCopyPicture(const RgbImage& native) {
    const PictureSize size = ScreenCopySize(native.width);
    RgbImage copy;
    if (size.width == 0 || native.height <= 0) return copy;
    PictureScaler scaler;
    scaler.Configure(native.width, native.height, size.width, size.height);
    scaler.Scale(native, {0, 0, native.width, native.height}, copy.pixels);
    // Scale fills in just the pixels, so the size is set here.
    copy.width = size.width;
    copy.height = size.height;
    return copy;
}

}  // namespace curvarium
