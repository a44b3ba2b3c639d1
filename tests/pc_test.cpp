#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"
#include "platform/pc/render.h"

namespace curvarium {
namespace {

int CountInk(const Pc& pc) {
    int n = 0;
    for (auto p : pc.frame().pixels()) n += p != 0;
    return n;
}

TEST(Lines, EndsRoundedAndBothIncluded) {
    Pc pc;
    ASSERT_TRUE(pc.SetGraphicsMode(mode::kVga));
    pc.DrawLine(10.4, 20.6, 19.6, 20.6, 14);
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(pc.frame().Pixel(x, 21), 14) << x;
    EXPECT_EQ(pc.frame().Pixel(9, 21), 0);
    EXPECT_EQ(pc.frame().Pixel(21, 21), 0);
    EXPECT_EQ(CountInk(pc), 11);
    pc.DrawLine(5, 5, 5, 5, 3);  // a point
    EXPECT_EQ(pc.frame().Pixel(5, 5), 3);
}

TEST(Lines, DiagonalCoversOnePixelPerStep) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    pc.DrawLine(0, 0, 100, 50, 9);
    EXPECT_EQ(CountInk(pc), 101);
    EXPECT_EQ(pc.frame().Pixel(0, 0), 9);
    EXPECT_EQ(pc.frame().Pixel(100, 50), 9);
}

TEST(Lines, ClippedToTheScreenWhateverTheNumbers) {
    Pc pc;
    pc.SetGraphicsMode(mode::kEga);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    pc.DrawLine(-1e30, 100, 1e30, 100, 12);  // crosses the whole width
    for (int x = 0; x < 640; ++x) ASSERT_EQ(pc.frame().Pixel(x, 100), 12) << x;
    EXPECT_EQ(CountInk(pc), 640);
    pc.DrawLine(320, -1e38, 320, 1e38, 10);
    for (int y = 0; y < 350; ++y) ASSERT_NE(pc.frame().Pixel(320, y), 0) << y;
    int before = CountInk(pc);
    pc.DrawLine(nan, 0, 10, 10, 5);
    pc.DrawLine(inf, 0, 10, 10, 5);
    pc.DrawLine(700, 400, 900, 800, 5);  // wholly off the screen
    pc.SetPixel(-0.6, 5, 5);
    pc.SetPixel(1e20, 5, 5);
    EXPECT_EQ(CountInk(pc), before);
}

TEST(Rectangles, SaveAndPutInReplaceAndComplement) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    pc.DrawLine(10, 10, 12, 10, 9);
    auto buffer = pc.AllocateImageBuffer(100, MemoryUse::Other);
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(pc.SaveRect(10, 10, 13, 11, *buffer));  // both corners included: 4 x 2
    EXPECT_EQ(buffer->width, 4);
    EXPECT_EQ(buffer->height, 2);
    pc.PutRect(100, 100, *buffer, PutMode::Replace);
    EXPECT_EQ(pc.frame().Pixel(100, 100), 9);
    EXPECT_EQ(pc.frame().Pixel(103, 100), 0);
    pc.PutRect(10, 10, *buffer, PutMode::Complement);
    EXPECT_EQ(pc.frame().Pixel(10, 10), 15 - 9);
    EXPECT_EQ(pc.frame().Pixel(13, 11), 15);
    // Saving and complementing twice brings the screen back.
    ASSERT_TRUE(pc.SaveRect(10, 10, 13, 11, *buffer));
    pc.PutRect(10, 10, *buffer, PutMode::Complement);
    EXPECT_EQ(pc.frame().Pixel(10, 10), 9);
    EXPECT_EQ(pc.frame().Pixel(13, 11), 0);
}

// A saved rectangle's size in words: two of header, the rows padded to whole bytes, an odd
// byte taking a word of its own.
TEST(Rectangles, WordsNeededRoundEveryRowAndTheLastByteUp) {
    EXPECT_EQ(ImageBuffer::WordsNeeded(1, 1, 1), 3);
    EXPECT_EQ(ImageBuffer::WordsNeeded(9, 1, 1), 3);
    EXPECT_EQ(ImageBuffer::WordsNeeded(9, 3, 1), 5);
    EXPECT_EQ(ImageBuffer::WordsNeeded(640, 480, 4), 2 + 640 * 480 / 4);
}

TEST(Rectangles, CapacityAndClipping) {
    Pc pc;
    pc.SetGraphicsMode(mode::kCga320);
    auto small = pc.AllocateImageBuffer(10, MemoryUse::Other);
    EXPECT_FALSE(pc.SaveRect(0, 0, 99, 99, *small));  // does not fit: nothing stored
    EXPECT_FALSE(small->holdsImage);
    auto buffer = pc.AllocateImageBuffer(8500, MemoryUse::Other);
    EXPECT_TRUE(pc.SaveRect(0, 0, 319, 199, *buffer));  // the whole 2-bit screen fits 8500 words
    // A cell cursor at column 1 reaches one pixel left of the screen: the visible part is kept.
    pc.SetPixel(0, 0, 2);
    ASSERT_TRUE(pc.SaveRect(-1, -1, 7, 7, *buffer));
    EXPECT_EQ(buffer->width, 8);
    pc.PutRect(-1, -1, *buffer, PutMode::Complement);
    EXPECT_EQ(pc.frame().Pixel(0, 0), 1);
    EXPECT_EQ(pc.frame().Pixel(7, 7), 3);
    EXPECT_EQ(pc.frame().Pixel(8, 8), 0);
    EXPECT_FALSE(pc.SaveRect(400, 300, 500, 400, *buffer));
    pc.PutRect(1e9, -1e9, *buffer, PutMode::Replace);  // no effect, no fault
}

TEST(Lines, VerticalLinesRoundTheirEndsClipAndMapTheColour) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    pc.DrawLine(7, 20.5, 7, 10.5, 12);  // halves to even: rows 10 to 20, drawn upwards
    for (int y = 0; y < 480; ++y) EXPECT_EQ(pc.frame().Pixel(7, y), y >= 10 && y <= 20 ? 12 : 0);
    EXPECT_EQ(CountInk(pc), 11);
    pc.DrawLine(639, -50, 639, 1e9, 9);  // the last screen column, clipped at both ends
    for (int y = 0; y < 480; ++y) ASSERT_EQ(pc.frame().Pixel(639, y), 9) << y;
    pc.DrawLine(640.6, 0, 640.6, 100, 9);  // right of the screen
    pc.DrawLine(-0.6, 0, -0.6, 100, 9);
    EXPECT_EQ(CountInk(pc), 11 + 480);
    pc.SetGraphicsMode(mode::kCga640);
    pc.DrawLine(3, 0, 3, 5, 14);  // any ink shows as 1 on the two-colour screen
    EXPECT_EQ(pc.frame().Pixel(3, 5), 1);
}

// The screen's last column and last row are saved like any other, up to half a pixel past them.
TEST(Rectangles, TheLastColumnAndRowAreSaved) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    pc.SetPixel(639, 3, 9);
    pc.SetPixel(3, 479, 10);
    auto buffer = pc.AllocateImageBuffer(1000, MemoryUse::StudyStrip);
    struct Case {
        double x1, y1, x2, y2;
        int width, height;
    };
    for (const Case& c : {Case{639, 0, 639, 9, 1, 10}, Case{639.4, 0, 639.4, 9, 1, 10},
                          Case{0, 479, 9, 479, 10, 1}, Case{0, 479.4, 9, 479.4, 10, 1}}) {
        ASSERT_TRUE(pc.SaveRect(c.x1, c.y1, c.x2, c.y2, *buffer)) << c.x1 << "," << c.y1;
        EXPECT_EQ(buffer->width, c.width);
        EXPECT_EQ(buffer->height, c.height);
        EXPECT_EQ(buffer->pixels[3], c.width == 1 ? 9 : 10);
    }
}

TEST(Rectangles, OneScreenColumnSavedAndPutBackAnywhere) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    for (int y = 0; y < 480; ++y) pc.SetPixel(5, y, y % 16);
    auto strip = pc.AllocateImageBuffer(1000, MemoryUse::StudyStrip);
    ASSERT_TRUE(pc.SaveRect(5, 0, 5, 479, *strip));
    EXPECT_EQ(strip->width, 1);
    EXPECT_EQ(strip->height, 480);
    pc.DrawLine(5, 0, 5, 479, 0);
    pc.PutRect(5, 0, *strip, PutMode::Replace);
    for (int y = 0; y < 480; ++y) ASSERT_EQ(pc.frame().Pixel(5, y), y % 16) << y;
    // Put partly above and partly below the screen: only the rows that land on it are written.
    pc.PutRect(9, -10, *strip, PutMode::Replace);
    pc.PutRect(11, 100, *strip, PutMode::Replace);
    for (int y = 0; y < 480; ++y) {
        ASSERT_EQ(pc.frame().Pixel(9, y), y < 470 ? (y + 10) % 16 : 0) << y;
        ASSERT_EQ(pc.frame().Pixel(11, y), y < 100 ? 0 : (y - 100) % 16) << y;
    }
    EXPECT_EQ(pc.frame().Pixel(10, 200), 0);
    pc.PutRect(639, 0, *strip, PutMode::Replace);
    pc.PutRect(640, 0, *strip, PutMode::Replace);  // off the screen: nothing
    EXPECT_EQ(pc.frame().Pixel(639, 17), 1);
}

TEST(Text, LastRowNeverScrollsWithoutANewLine) {
    Pc pc;
    pc.Locate(25, 1);
    pc.Print(std::string(80, 'x'));
    EXPECT_EQ(pc.ReadCell(25, 80), 'x');
    EXPECT_EQ(pc.ReadCell(1, 1), ' ');
    pc.Locate(1, 1);
    pc.Print("top");
    pc.Locate(25, 1);
    pc.Print("bottom", true);  // a new line on the last row scrolls
    EXPECT_EQ(pc.ReadCell(24, 1), 'b');
    EXPECT_EQ(pc.ReadCell(25, 1), ' ');
}

TEST(Text, CursorColumnAfterPrintAndColours) {
    Pc pc;
    pc.SetColour(20, 3);
    pc.Locate(11, 37);
    pc.Print("STOP !!!");
    EXPECT_EQ(pc.cursorColumn(), 45);
    EXPECT_EQ(pc.text().Cell(11, 37), (TextCell{'S', 4, 3, true}));
}

TEST(Text, DrawnIntoTheGraphScreenAndReadBack) {
    Pc pc;
    pc.SetGraphicsMode(mode::kCga320);
    EXPECT_EQ(pc.text().columns(), 40);
    EXPECT_EQ(pc.text().rows(), 25);
    pc.Locate(25, 40);
    pc.Print(Cp437("á"));
    EXPECT_EQ(pc.ReadCell(25, 40), 0xA0);
    pc.SetGraphicsMode(mode::kVga);
    EXPECT_EQ(pc.text().rows(), 30);
    EXPECT_EQ(pc.foreground(), 15);       // what setting the mode leaves in force
    EXPECT_EQ(pc.ReadCell(25, 40), ' ');  // setting a mode clears the screen
}

// On a graph screen the text cells keep what was printed in them: the colour's low four bits
// and its blink bit (16), nothing of one in the other.
TEST(Text, GraphScreenCellsKeepColourAndBlinkApart) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    pc.Locate(2, 1);
    pc.SetColour(3, 1);
    pc.Print("a");
    pc.SetColour(17, 1);
    pc.Print("b");
    EXPECT_EQ(pc.text().Cell(2, 1), (TextCell{'a', 3, 1, false}));
    EXPECT_EQ(pc.text().Cell(2, 2), (TextCell{'b', 1, 1, true}));
}

TEST(Text, RewritingACellAfterGraphicsCoveredItDrawsItAgain) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    pc.Locate(30, 1);
    pc.Print("f");
    std::vector<std::uint8_t> drawn = pc.frame().pixels();
    pc.DrawLine(0, 470, 7, 470, 12);  // through the cell of row 30, column 1
    EXPECT_NE(pc.frame().pixels(), drawn);
    pc.Locate(30, 1);
    pc.Print("f");
    EXPECT_EQ(pc.frame().pixels(), drawn);
}

// The same for a cell written directly: one that graphics crossed is drawn again, one that is
// still on the screen as written is left as it is.
TEST(Text, WritingACellAfterGraphicsCoveredItDrawsItAgain) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    pc.WriteCell(30, 1, 'f', 15, 0);
    const std::vector<std::uint8_t> drawn = pc.frame().pixels();
    pc.DrawLine(0, 470, 7, 470, 12);  // through the cell of row 30, column 1
    pc.WriteCell(30, 1, 'f', 15, 0);
    EXPECT_EQ(pc.frame().pixels(), drawn);
}

// A narrow drawing (a vertical line, a one-pixel column put back) spoils only the cells it
// crosses; rewriting the row afterwards must still mend them, whatever the neighbours did.
TEST(Text, RewritingARowAfterANarrowDrawingMendsTheCellsItCrossed) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    pc.Locate(30, 1);
    pc.Print("fghij");
    const std::vector<std::uint8_t> drawn = pc.frame().pixels();
    ImageBuffer column;
    column.capacityWords = 1000;
    ASSERT_TRUE(pc.SaveRect(20, 0, 20, 479, column));
    pc.DrawLine(20, 464, 20, 479, 12);  // down through the cell of column 3
    pc.DrawLine(8, 466, 8, 470, 12);    // on the edge of columns 1 and 2
    EXPECT_NE(pc.frame().pixels(), drawn);
    pc.Locate(30, 1);
    pc.Print("fghij");
    EXPECT_EQ(pc.frame().pixels(), drawn);
    // a one-pixel column put back over a cell drawn since it was saved
    pc.Locate(30, 3);
    pc.Print("x");
    ASSERT_TRUE(pc.PutRect(20, 0, column, PutMode::Replace));
    pc.Locate(30, 3);
    pc.Print("x");
    pc.Locate(30, 3);
    pc.Print("h");
    EXPECT_EQ(pc.frame().pixels(), drawn);
}

// A narrow drawing touches only the cells it can have covered; wherever it falls, rewriting the
// text brings every covered cell back.
TEST(Text, RewritingTextAfterANarrowDrawingBringsBackEveryCoveredCell) {
    for (int mode : {mode::kVga, mode::kCga320}) {
        Pc pc;
        pc.SetGraphicsMode(mode);
        auto strip = pc.AllocateImageBuffer(1000, MemoryUse::StudyStrip);
        const int top = (pc.text().rows() - 1) * pc.cellHeight();
        // The pixels of the bottom text row, where the text is rewritten.
        auto textRow = [&] {
            const auto& p = pc.frame().pixels();
            return std::vector<std::uint8_t>(
                p.begin() + static_cast<std::ptrdiff_t>(top) * pc.frame().width(), p.end());
        };
        for (double x = -1; x <= 29.5; x += 0.25) {  // the drawings stay within "ABCD"
            pc.Locate(pc.text().rows(), 1);
            pc.Print("ABCD");
            const std::vector<std::uint8_t> drawn = textRow();
            ASSERT_TRUE(pc.SaveRect(x, 0, x, 479, *strip) || x < -0.5);
            pc.DrawLine(x, top - 5.0, x, top + 3.0, 14);        // a cursor's end
            pc.DrawLine(x, top + 6.0, x + 1.5, top + 6.0, 13);  // a short dash
            pc.Locate(pc.text().rows(), 1);
            pc.Print("ABCD");
            ASSERT_EQ(textRow(), drawn) << mode << " line at " << x;
            // A column saved before the text was changed and put back over it.
            pc.Locate(pc.text().rows(), 1);
            pc.Print("WXYZ");
            if (strip->holdsImage) pc.PutRect(x, 0, *strip, PutMode::Replace);
            pc.Locate(pc.text().rows(), 1);
            pc.Print("ABCD");
            ASSERT_EQ(textRow(), drawn) << mode << " column put at " << x;
        }
    }
}

// A line drawn keeping its pixels and put back (a moving tangent) touches only the cells it
// crosses; at any slope, rewriting the text brings back every one of them.
TEST(Text, RewritingTextAfterALineKeptAndPutBackBringsBackEveryCrossedCell) {
    const std::string text(40, 'M'), other(40, 'W');
    for (int mode : {mode::kVga, mode::kEga, mode::kCga320}) {
        Pc pc;
        pc.SetGraphicsMode(mode);
        const int rows = pc.text().rows();
        const int top = (rows - 1) * pc.cellHeight();
        const double bottom = pc.frame().height() - 1;
        std::vector<std::uint32_t> indices(pc.frame().MaxLinePixels());
        std::vector<std::uint8_t> values(indices.size());
        for (double dx : {-300.0, -41.0, -7.5, -1.0, 0.0, 0.4, 3.0, 17.0, 150.0, 600.0}) {
            for (double x = 60; x <= 140; x += 3.25) {
                pc.Locate(rows, 1);
                pc.Print(text);
                const std::vector<std::uint8_t> drawn = pc.frame().pixels();
                // Other text under the line when it is drawn, the text written over it, the
                // pixels from under the line put back, the same text written again.
                pc.Locate(rows, 1);
                pc.Print(other);
                const Pc::Line line{x, top - 40.0, x + dx, bottom + 9.0};
                const std::size_t n =
                    pc.DrawLineKeeping(line.x1, line.y1, line.x2, line.y2, 14, indices, values);
                ASSERT_GT(n, 0u);
                pc.Locate(rows, 1);
                pc.Print(text);
                pc.RestoreLinePixels(std::span(indices).first(n), std::span(values).first(n),
                                     std::span(&line, 1));
                pc.Locate(rows, 1);
                pc.Print(text);
                const auto& now = pc.frame().pixels();
                ASSERT_TRUE(std::equal(now.begin() + top * pc.frame().width(), now.end(),
                                       drawn.begin() + top * pc.frame().width()))
                    << mode << " line from " << x << " by " << dx;
            }
        }
    }
}

TEST(Modes, AdapterLimitsTheModes) {
    Pc none(PcSettings{Adapter::None, false});
    EXPECT_FALSE(none.SetGraphicsMode(mode::kCga640));
    Pc cga(PcSettings{Adapter::Cga, false});
    EXPECT_FALSE(cga.SetGraphicsMode(mode::kEga));
    EXPECT_TRUE(cga.SetGraphicsMode(mode::kCga640));
    Pc ega(PcSettings{Adapter::Ega, false});
    EXPECT_FALSE(ega.SetGraphicsMode(mode::kVga));
    EXPECT_TRUE(ega.SetGraphicsMode(mode::kEga));
    EXPECT_EQ(ega.frame().height(), 350);
}

// Every screen mode starts with the cursor home, wherever the last one left it, and so does
// a cleared screen.
TEST(Modes, EachModeAndAClearedScreenStartWithTheCursorHome) {
    for (int modeId : {mode::kTextMode, mode::kVga, mode::kEga, mode::kCga320, mode::kCga640}) {
        Pc pc(PcSettings{Adapter::Vga, false});
        pc.Locate(12, 30);
        if (modeId == mode::kTextMode)
            pc.SetTextMode();
        else
            ASSERT_TRUE(pc.SetGraphicsMode(modeId)) << modeId;
        EXPECT_EQ(pc.cursorRow(), 1) << modeId;
        EXPECT_EQ(pc.cursorColumn(), 1) << modeId;
        pc.Locate(12, 30);
        pc.ClearScreen();
        EXPECT_EQ(pc.cursorRow(), 1) << modeId;
        EXPECT_EQ(pc.cursorColumn(), 1) << modeId;
    }
}

// ---- Adversarial numbers: nothing may write outside the buffers, hang or overflow.

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct ExtremeLine {
    double x1, y1, x2, y2;
    int row;     // the one pixel row the line must cover across the screen, or -1
    int column;  // the one pixel column it must cover down the screen, or -1
};

void PrintTo(const ExtremeLine& c, std::ostream* os) {
    *os << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
}

class ExtremeLines : public ::testing::TestWithParam<ExtremeLine> {};

TEST_P(ExtremeLines, ClippedToTheScreen) {
    const ExtremeLine& c = GetParam();
    Pc pc;
    ASSERT_TRUE(pc.SetGraphicsMode(mode::kVga));
    pc.DrawLine(c.x1, c.y1, c.x2, c.y2, 12);
    int ink = CountInk(pc);
    EXPECT_LE(ink, 640 + 480);  // never more than one pixel per step across the screen
    if (c.row >= 0) {
        EXPECT_EQ(ink, 640);
        for (int x = 0; x < 640; ++x) ASSERT_EQ(pc.frame().Pixel(x, c.row), 12) << x;
    }
    if (c.column >= 0) {
        EXPECT_EQ(ink, 480);
        for (int y = 0; y < 480; ++y) ASSERT_EQ(pc.frame().Pixel(c.column, y), 12) << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Coordinates, ExtremeLines,
    ::testing::Values(
        // Ends whose difference overflows the double range still cross the screen where they
        // should.
        ExtremeLine{1e308, 0, -1e308, 100, 50, -1}, ExtremeLine{-DBL_MAX, 10, DBL_MAX, 10, 10, -1},
        ExtremeLine{DBL_MAX, 10, -DBL_MAX, 10, 10, -1},
        ExtremeLine{10, -DBL_MAX, 10, DBL_MAX, -1, 10}, ExtremeLine{4e18, 5, -4e18, 5, 5, -1},
        ExtremeLine{-1e30, -1e30, 1e30, 1e30, -1, -1},
        ExtremeLine{-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX, -1, -1},
        ExtremeLine{1e308, -1e308, -1e308, 1e308, -1, -1}, ExtremeLine{0, 0, 1e300, 1e-300, 0, -1},
        ExtremeLine{-0.5, 200, 639.5, 200, 200, -1}, ExtremeLine{kInf, 0, 0, 0, -1, -1},
        ExtremeLine{0, kNan, 0, 0, -1, -1}, ExtremeLine{-kInf, 5, kInf, 5, -1, -1},
        ExtremeLine{DBL_MIN, DBL_MIN, -DBL_MIN, 0, -1, -1}));

TEST(Pixels, RoundedAndClippedWhateverTheNumbers) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    const double points[][2] = {{1e308, 1e308}, {-DBL_MAX, 0}, {0, kInf},  {kNan, 0},
                                {639.5, 0},     {0, 479.5},    {-0.51, 0}, {4e18, -4e18}};
    for (const auto& p : points) pc.SetPixel(p[0], p[1], 5);
    EXPECT_EQ(CountInk(pc), 0);
    pc.SetPixel(639.4, 479.4, 5);
    pc.SetPixel(-0.5, -0.5, 6);  // halves go to the even pixel, 0
    EXPECT_EQ(pc.frame().Pixel(639, 479), 5);
    EXPECT_EQ(pc.frame().Pixel(0, 0), 6);
    EXPECT_EQ(CountInk(pc), 2);
}

struct ComplementCase {
    int mode;
    int colour;
    int shown;
};

class ComplementTable : public ::testing::TestWithParam<ComplementCase> {};

TEST_P(ComplementTable, HighestColourMinusC) {
    Pc pc;
    ASSERT_TRUE(pc.SetGraphicsMode(GetParam().mode));
    pc.SetPixel(3, 3, GetParam().colour);
    auto buffer = pc.AllocateImageBuffer(100, MemoryUse::Other);
    ASSERT_TRUE(pc.SaveRect(3, 3, 3, 3, *buffer));
    ASSERT_TRUE(pc.PutRect(10, 10, *buffer, PutMode::Complement));
    EXPECT_EQ(pc.frame().Pixel(10, 10), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Modes, ComplementTable,
                         ::testing::Values(ComplementCase{mode::kVga, 9, 6},
                                           ComplementCase{mode::kEga, 0, 15},
                                           ComplementCase{mode::kCga320, 2, 1},
                                           ComplementCase{mode::kCga320, 0, 3},
                                           ComplementCase{mode::kCga640, 1, 0}));

TEST(Rectangles, AHandMadeBufferThatLiesAboutItsSizeIsRefused) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    ImageBuffer buffer;
    buffer.capacityWords = 100000;
    buffer.holdsImage = true;
    buffer.width = 300;
    buffer.height = 300;  // but no pixels
    buffer.cellWidth = 8;
    buffer.cellHeight = 16;
    buffer.cellRows = 10;
    buffer.cellColumns = 10;  // and no cells
    EXPECT_FALSE(pc.PutRect(0, 0, buffer, PutMode::Replace));
    EXPECT_FALSE(pc.PutRect(0, 0, buffer, PutMode::Complement));
    buffer.pixels.assign(300 * 300, 4);
    EXPECT_TRUE(pc.PutRect(0, 0, buffer, PutMode::Replace));  // the cells are left alone
    EXPECT_EQ(pc.frame().Pixel(299, 299), 4);
    EXPECT_EQ(pc.ReadCell(1, 1), ' ');
}

struct LocateCase {
    int row, column;
    int atRow, atColumn;  // where the text lands
};

void PrintTo(const LocateCase& c, std::ostream* os) {
    *os << "Locate(" << c.row << ", " << c.column << ")";
}

class LocateOutOfRange : public ::testing::TestWithParam<LocateCase> {};

TEST_P(LocateOutOfRange, KeptOnTheScreen) {
    const LocateCase& c = GetParam();
    Pc pc;
    pc.Locate(c.row, c.column);
    pc.Print("ab");
    EXPECT_EQ(pc.ReadCell(c.atRow, c.atColumn), 'a');
    int written = 0;
    for (int r = 1; r <= 25; ++r)
        for (int col = 1; col <= 80; ++col) written += pc.ReadCell(r, col) != ' ';
    EXPECT_LE(written, 2);
}

INSTANTIATE_TEST_SUITE_P(Cells, LocateOutOfRange,
                         ::testing::Values(LocateCase{0, 0, 1, 1}, LocateCase{-5, 1000, 1, 80},
                                           LocateCase{INT_MAX, INT_MIN, 25, 1},
                                           LocateCase{INT_MIN, INT_MAX, 1, 80},
                                           LocateCase{26, 81, 25, 80}, LocateCase{25, 80, 25, 80}));

TEST(Text, CellsOutsideTheScreenReadBlankAndIgnoreWrites) {
    Pc pc;
    pc.SetGraphicsMode(mode::kCga320);  // 40 x 25
    const int cells[][2] = {{0, 1}, {1, 0}, {26, 1}, {1, 41}, {INT_MIN, INT_MAX}, {30, 80}};
    for (const auto& c : cells) {
        pc.WriteCell(c[0], c[1], 'Z', 14, 1);
        EXPECT_EQ(pc.ReadCell(c[0], c[1]), ' ') << c[0] << "," << c[1];
    }
    for (int r = 1; r <= 25; ++r)
        for (int col = 1; col <= 40; ++col) ASSERT_EQ(pc.ReadCell(r, col), ' ');
}

TEST(Text, WrapsOntoTheNextRowButIsCutAtTheEndOfTheLastRow) {
    Pc pc;
    pc.Locate(1, 1);
    pc.Print("top");
    pc.Locate(24, 78);
    pc.Print("abcdefghij");
    EXPECT_EQ(pc.ReadCell(24, 80), 'c');
    EXPECT_EQ(pc.ReadCell(25, 1), 'd');
    EXPECT_EQ(pc.ReadCell(25, 7), 'j');
    pc.Locate(25, 75);
    pc.Print("0123456789");
    EXPECT_EQ(pc.ReadCell(25, 80), '5');
    EXPECT_EQ(pc.ReadCell(25, 1), 'd');   // not wrapped back over the row
    EXPECT_EQ(pc.ReadCell(24, 80), 'c');  // nothing scrolled
    EXPECT_EQ(pc.ReadCell(1, 1), 't');
    pc.Print(std::string(100000, '#'));  // a huge text on the last row changes nothing more
    EXPECT_EQ(pc.ReadCell(25, 80), '5');
    EXPECT_EQ(pc.ReadCell(1, 1), 't');
}

TEST(Text, TheGraphScreenDoesNotScrollUnderLongTextOnItsLastRow) {
    Pc pc;
    pc.SetGraphicsMode(mode::kCga320);
    pc.SetPixel(5, 5, 2);
    pc.Locate(25, 1);
    pc.Print(std::string(41, ' '));  // one more than the row holds
    pc.Print("tail");
    EXPECT_EQ(pc.frame().Pixel(5, 5), 2);
    EXPECT_EQ(pc.ReadCell(25, 1), ' ');
}

TEST(Keyboard, TimedWaitsWithNoTimeOrNonsenseDoNotWait) {
    HeadlessHost host(ParseScript("K").items);
    Pc pc;
    pc.AttachHost(&host);
    EXPECT_FALSE(pc.WaitKeyPress(-1.0));
    EXPECT_FALSE(pc.WaitKeyPress(kNan));
    EXPECT_FALSE(pc.WaitKeyPress(-kInf));
    EXPECT_FALSE(host.finished());  // the scripted key was never needed
    EXPECT_EQ(pc.NowMs(), 0u);
}

// A host paces its turns by the count of polls: each kind of poll adds one, with or without a
// key waiting.
TEST(Keyboard, EveryPollIsCounted) {
    Pc pc;
    pc.SetQuietUntilPoll(5);
    EXPECT_TRUE(pc.PollQuietly());
    EXPECT_EQ(pc.pollCount(), 1u);
    EXPECT_FALSE(pc.PollKey().has_value());
    EXPECT_EQ(pc.pollCount(), 2u);
    EXPECT_FALSE(pc.KeyWaiting());
    EXPECT_EQ(pc.pollCount(), 3u);
    pc.PushKey(Key::Char('A'));
    EXPECT_TRUE(pc.KeyWaiting());
    EXPECT_EQ(pc.pollCount(), 4u);
}

TEST(Keyboard, AnEndlessTimedWaitStillEndsOnAKey) {
    HeadlessHost host(ParseScript("{WAIT}K").items);
    Pc pc;
    pc.AttachHost(&host);
    EXPECT_FALSE(pc.WaitKeyPress(1e300));  // {WAIT} lets it run out, at most a day later
    EXPECT_LE(pc.NowMs(), 86400000u);
    EXPECT_TRUE(pc.WaitKeyPress(kInf));
    EXPECT_EQ(pc.PollKey(), Key::Char('K'));
}

TEST(Clock, DelaysOfAnySizeKeepTheClockFinite) {
    HeadlessHost host(ParseScript("").items);
    Pc pc;
    pc.AttachHost(&host);
    for (double ms : {kInf, kNan, -kInf, -5.0, 0.0, 1e300}) pc.Delay(ms);
    EXPECT_EQ(pc.NowMs(), 60000u);  // only the 1e300, cut to a minute
    pc.Delay(2.5);
    pc.Delay(2.5);
    EXPECT_EQ(pc.NowMs(), 60005u);
}

TEST(Keyboard, AWaitEndsOnlyOnANewKeyAndLeavesItQueued) {
    HeadlessHost host(ParseScript("B").items);
    Pc pc;
    pc.AttachHost(&host);
    pc.PushKey(Key::Char('A'));
    EXPECT_TRUE(pc.WaitKeyPress());
    EXPECT_TRUE(host.finished());  // it needed the scripted B
    EXPECT_EQ(pc.PollKey(), Key::Char('A'));
    EXPECT_EQ(pc.PollKey(), Key::Char('B'));
}

// The text screen in the sixteen colours of the PC's text palette, as a window and a screen
// shot show them.
TEST(Text, RenderedInTheSixteenColoursOfTheTextPalette) {
    constexpr std::uint32_t kColours[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    Pc pc;
    for (int c = 0; c < 16; ++c) pc.WriteCell(1, c + 1, ' ', 15 - c, c);
    const RgbImage shot = RenderScreen(pc, true);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(shot.pixels[static_cast<std::size_t>(8 * shot.width + c * 9 + 4)], kColours[c])
            << "colour " << c;
}

// The audio graph is off without a host, and with a host that has no sound and so says
// nothing about it.
TEST(Host, OneWithoutSoundHasNoAudioGraph) {
    struct Silent : Host {
        void Poll(Pc&) override {}
        void Wait(Pc&, std::optional<std::uint64_t>) override {}
        std::uint64_t NowMs() override { return 0; }
        void Beep(Pc&) override {}
        void Delay(Pc&, double) override {}
    } host;
    Pc pc;
    EXPECT_FALSE(pc.AudioGraphOn());
    pc.AttachHost(&host);
    EXPECT_FALSE(pc.AudioGraphOn());
}

// A pixel read beside the right edge is off the screen, not the first pixel of the next row.
TEST(Pixels, ReadBesideTheRightEdgeIsBlank) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    pc.SetPixel(0, 1, 4);
    EXPECT_EQ(pc.frame().Pixel(0, 1), 4);
    EXPECT_EQ(pc.frame().Pixel(640, 0), 0);
}

// Pixels given by their index are drawn and put back on a graph screen.
TEST(Pixels, SetAndRestoredByIndexOnTheGraphScreen) {
    Pc pc;
    pc.SetGraphicsMode(mode::kVga);
    const std::uint32_t indices[] = {641, 642};
    pc.SetPixels(indices, 4);
    EXPECT_EQ(pc.frame().Pixel(1, 1), 4);
    EXPECT_EQ(pc.frame().Pixel(2, 1), 4);
    const std::uint8_t values[] = {0, 2};
    pc.RestorePixels(indices, values);
    EXPECT_EQ(pc.frame().Pixel(1, 1), 0);
    EXPECT_EQ(pc.frame().Pixel(2, 1), 2);
}

// U+0080, a control character and not the C cedilla that code 0x80 shows, is no key.
TEST(Cp437, TheFirstCodeAboveAsciiIsLookedUp) {
    EXPECT_EQ(Cp437("\x7F"), "\x7F");
    EXPECT_EQ(Cp437("\xC2\x80"), "?");
    EXPECT_EQ(Cp437("\xC3\x87"), "\x80");  // Ç
}

// Code points of one to four UTF-8 bytes.
TEST(Cp437, Utf8OfEveryLength) {
    struct Case {
        char32_t cp;
        const char* utf8;
    };
    for (const Case& c :
         {Case{U'A', "A"}, Case{U'\u00E1', "\xC3\xA1"}, Case{U'\u2502', "\xE2\x94\x82"},
          Case{U'\U0001F600', "\xF0\x9F\x98\x80"}}) {
        std::string out;
        AppendUtf8(out, c.cp);
        EXPECT_EQ(out, c.utf8) << static_cast<std::uint32_t>(c.cp);
    }
}

TEST(Cp437, RoundTripsTheProgramsTexts) {
    const char* text = "┌─┐│└┘╔═╗║╚╝ ±∞≤≥⌠⌡ Raíces Menú áéíóúñÑ¿ ▄ δ";
    std::string cp = Cp437(text);
    EXPECT_EQ(cp.find('?'), std::string::npos);
    EXPECT_EQ(Utf8FromCp437(cp), text);
    EXPECT_EQ(static_cast<unsigned char>(Cp437("±")[0]), 0xF1);
    EXPECT_EQ(static_cast<unsigned char>(Cp437("∞")[0]), 0xEC);
    EXPECT_EQ(Cp437("\xff\xfe"), "??");  // malformed input never reads past the end
}

// Every code from 1 to 255 (0 is shown as a blank) comes back from its UTF-8 form, the last one,
// 0xFF, the no-break space, included.
TEST(Cp437, EveryCodeComesBackFromItsUtf8) {
    for (int code = 1; code <= 255; ++code) {
        const std::string byte(1, static_cast<char>(code));
        EXPECT_EQ(Cp437(Utf8FromCp437(byte)), byte) << "code " << code;
    }
    EXPECT_EQ(Utf8FromCp437("\xff"), "\u00a0");
}

}  // namespace
}  // namespace curvarium
