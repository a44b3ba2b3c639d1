#pragma once
// The graphics mode chosen at start-up and everything that depends on it, read-only afterwards.

#include <cstdint>
#include <string>

#include "platform/pc/pc.h"

namespace curvarium {

// While start-up sets a profile: whether a weaker one is left to try. Any failure then is the
// failure to set that mode.
enum class ProfileTrial : std::uint8_t { kNone, kWeakerLeft, kLast };

struct DisplayProfile {
    ProfileTrial profileBeingSet = ProfileTrial::kNone;
    std::int16_t graphicsMode = 0;  // 12, 9, 1, 2; 0 = no graphics adapter
    float xScale = 1;
    float yScale = 1;
    std::int16_t maxPixelY = 199;
    std::int16_t pixelStep = 1;
    std::int16_t textRows = 25;
    std::int16_t promptColumn = 67;
    std::int16_t charWidth = 8;
    std::int16_t charHeight = 8;
    std::int16_t colourLimit = 14;
    float studyColour = 12;
    float derivativeColour = 3;
    std::int16_t stripWords = 0;
    std::int16_t extraStripWords = 0;
    std::int16_t studyBufferWords = 0;
};

// The four-colour 320x200 mode: its own colours, 40 text columns, the graph in one strip.
inline bool IsCga320(const DisplayProfile& profile) {
    return profile.graphicsMode == mode::kCga320;
}

// The 16-colour modes (VGA, EGA): the graph saved in four strips, no screen copy on paper.
inline bool IsSixteenColourMode(const DisplayProfile& profile) {
    return profile.graphicsMode == mode::kVga || profile.graphicsMode == mode::kEga;
}

// The graph screen's width in pixels.
inline int ScreenWidth(const DisplayProfile& profile) {
    return IsCga320(profile) ? 320 : 640;
}

struct StartOptions {
    bool screenSaveEnabled = true;
    bool screenPrintEnabled = true;
    // The report offers the screen copy in VGA and EGA too, as it does in CGA (a setting from
    // outside, for printers that take pictures of any size).
    bool screenCopyInEveryMode = false;
};

}  // namespace curvarium
