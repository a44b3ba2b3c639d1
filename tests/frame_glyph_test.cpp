// A character cell's dots land where the glyph's bits say, ink for a set bit and paper for a
// clear one, on each of the frame buffer's two ways of drawing: a whole 8-dot cell on the screen
// (eight dots at a time) and any other (a cell cut by an edge, or nine dots wide).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pc/frame_buffer.h"

namespace curvarium {
namespace {

TEST(FrameGlyph, DotsLandWhereTheirBitsSayInEveryPlace) {
    const std::vector<std::uint8_t> rows = {0x81, 0x42, 0xFF, 0x18};
    constexpr int kSize = 64, kInk = 15, kPaper = 4, kScreen = 1;
    struct Place {
        const char* name;
        int left, top, cellWidth;
    };
    for (const Place p : {Place{"whole", 8, 8, 8}, Place{"rightEdge", kSize - 4, 4, 8},
                          Place{"bottomEdge", 4, kSize - 2, 8}, Place{"nineDots", 16, 0, 9}}) {
        FrameBuffer frame;
        frame.Reset(kSize, kSize, 16);
        frame.Clear(kScreen);
        frame.DrawGlyph(p.left, p.top, rows, p.cellWidth, kInk, kPaper);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int c = 0; c < p.cellWidth; ++c) {
                const int x = p.left + c, y = p.top + r;
                if (x >= kSize || y >= kSize) continue;
                const bool set = c < 8 && (rows[static_cast<std::size_t>(r)] & (0x80 >> c)) != 0;
                EXPECT_EQ(frame.Pixel(x, y), frame.MapColour(set ? kInk : kPaper))
                    << p.name << " row " << r << " dot " << c;
            }
        }
        EXPECT_EQ(frame.Pixel(p.left - 1, p.top), frame.MapColour(kScreen)) << p.name;
    }
}

}  // namespace
}  // namespace curvarium
