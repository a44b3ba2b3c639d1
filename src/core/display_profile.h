#pragma once
// The graphics mode chosen at start-up and everything that depends on it, read-only afterwards.

#include <cstdint>
#include <string>

namespace curvarium {

struct DisplayProfile {
    std::string modeName;           // set only while a profile is being set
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

struct StartOptions {
    bool screenSaveEnabled = true;
    bool screenPrintEnabled = true;
};

}  // namespace curvarium
