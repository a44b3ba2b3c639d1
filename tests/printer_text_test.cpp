#include "platform/printing/printer_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace curvarium {
namespace {

using namespace std::string_literals;

TEST(PrinterText, ControlCodesThatOnlyChangeThePrintAreDropped) {
    // The report's opening: tab stops, double strike, bold, a double-width line.
    const std::string bytes =
        "\r\n\r\n\x1b"
        "D\x0f\x23\x00"s +
        "\x1bG\r\n\x1b"
        "E\r\n\x0eX^2-2\r\n";
    EXPECT_EQ(PlainTextFromPrinterBytes(bytes), "\n\n\n\nX^2-2\n");
}

TEST(PrinterText, TabsGoToTheStopsSet) {
    // ESC D 15 35 NUL: stops at the 16th and the 36th column.
    const std::string stops =
        "\x1b"
        "D\x0f\x23\x00"s;
    EXPECT_EQ(PlainTextFromPrinterBytes(stops + "x\t1\t2\r\n"),
              "x" + std::string(14, ' ') + "1" + std::string(19, ' ') + "2\n");
    // Past the last stop a tab moves nothing; before any are set they stand every eight columns.
    EXPECT_EQ(PlainTextFromPrinterBytes(stops + std::string(40, 'a') + "\tb\r\n"),
              std::string(40, 'a') + "b\n");
    EXPECT_EQ(PlainTextFromPrinterBytes("ab\tc\r\n"), "ab      c\n");
}

TEST(PrinterText, CodePage437BecomesUtf8) {
    EXPECT_EQ(PlainTextFromPrinterBytes("Ra\xa1"
                                        "ces: x= \xf1"
                                        "0.1\r\n"),
              "Raíces: x= ±0.1\n");
    // Each character one cell, however many bytes its UTF-8 takes: the tab still stops at 9.
    EXPECT_EQ(PlainTextFromPrinterBytes("\xf1\xa4\xec\tb\r\n"), "±ñ∞     b\n");
}

TEST(PrinterText, LinesAndPagesAsOnPaper) {
    EXPECT_EQ(PlainTextFromPrinterBytes("a  \r\nb\r\n"), "a\nb\n");
    // A line feed alone leaves the carriage where it was; a carriage return alone prints over
    // the line, and the text keeps what was printed last.
    EXPECT_EQ(PlainTextFromPrinterBytes("b\nc\r\n"), "b\n c\n");
    EXPECT_EQ(PlainTextFromPrinterBytes("ab\rc\r\n"), "cb\n");
    // A blank prints nothing over what is there, wherever it stands in a run.
    EXPECT_EQ(PlainTextFromPrinterBytes("abcdefg\rw x \x1b-1 y  \r\n"), "wbxdeyg\n");
    // Condensed or double-width text parted by a change of mode reads on, one character a
    // column; on the next sheet a run starts where it stands again.
    EXPECT_EQ(PlainTextFromPrinterBytes("\x0f"
                                        "abc\x1b"
                                        "Edef\r\n\x12\x1bW1AB\x1b"
                                        "FCD\r\n"),
              "abcdef\nABCD\n");
    EXPECT_EQ(PlainTextFromPrinterBytes("\x0f"
                                        "abc\fdef"),
              "abc\n\f  def\n");
    EXPECT_EQ(PlainTextFromPrinterBytes("\x0f"
                                        "abc\f\ndef"),
              "abc\n\f\n  def\n");
    // A run that starts apart from where the last one ended, by as little as 1/120 inch, is
    // written where it stands (11 condensed blanks end just short of half a column).
    EXPECT_EQ(PlainTextFromPrinterBytes("\x0f" + std::string(11, ' ') + "\x12" + "AB\x1b\\" +
                                        std::string("\x01\x00", 2) + "C\r\n"),
              "         C AB\n");
    // A line left empty between two is an empty line of the text.
    EXPECT_EQ(PlainTextFromPrinterBytes("a\r\n\r\nb\r\n"), "a\n\nb\n");
    // A form feed ejects the sheet: the next line is the first of a new page.
    EXPECT_EQ(PlainTextFromPrinterBytes("a\r\n\fb\r\n"), "a\n\fb\n");
    // A sheet that fills up goes on on the next one, with every line.
    std::string many;
    for (int i = 0; i < 100; ++i) many += "x\r\n";
    const std::string text = PlainTextFromPrinterBytes(many);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), 100);
    // A command cut off at the end reads nothing past it.
    EXPECT_EQ(PlainTextFromPrinterBytes("a\x1b"), "a\n");
    EXPECT_EQ(PlainTextFromPrinterBytes("a\x1b"
                                        "D\x05"),
              "a\n");
}

}  // namespace
}  // namespace curvarium
