#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/cp437.h"
#include "platform/pc.h"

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

TEST(Cp437, RoundTripsTheProgramsTexts) {
    const char* text = "┌─┐│└┘╔═╗║╚╝ ±∞≤≥⌠⌡ Raíces Menú áéíóúñÑ¿ ▄ δ";
    std::string cp = Cp437(text);
    EXPECT_EQ(cp.find('?'), std::string::npos);
    EXPECT_EQ(Utf8FromCp437(cp), text);
    EXPECT_EQ(static_cast<unsigned char>(Cp437("±")[0]), 0xF1);
    EXPECT_EQ(static_cast<unsigned char>(Cp437("∞")[0]), 0xEC);
    EXPECT_EQ(Cp437("\xff\xfe"), "??");  // malformed input never reads past the end
}

}  // namespace
}  // namespace curvarium
