#pragma once
// F12's picture: the screen as the window shows it at its usual size, 4:3, not the squashed
// native picture (720x400 text, 640x350 EGA). The width is the first whole multiple of the
// native width from 1280 on: a graphics mode is 1280x960 (VGA exactly doubled, every dot column a
// whole number of pixels in each mode: 2 for 640-dot modes, 4 for CGA 320), the text screen
// 1440x1080 (its 9-dot columns doubled; at 1280 each would cover 1.78 pixels and blur). Rows are
// scaled as the window scales them: only rows cut by a pixel edge are blended.

#include "platform/pc/render.h"

namespace curvarium {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The size of the copy of a screen nativeWidth dots wide.
PictureSize ScreenCopySize(int nativeWidth);

// The native picture scaled to ScreenCopySize.
RgbImage ScreenCopyPicture(const RgbImage& native);

}  // namespace curvarium
