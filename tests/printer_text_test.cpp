#include "platform/printer_text.h"

#include <gtest/gtest.h>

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
    // Past the last stop a tab moves nothing; without stops they stand every eight columns.
    EXPECT_EQ(PlainTextFromPrinterBytes(stops + std::string(40, 'a') + "\tb\r\n"),
              std::string(40, 'a') + "b\n");
    EXPECT_EQ(PlainTextFromPrinterBytes("ab\tc\r\n"), "ab      c\n");
}

TEST(PrinterText, CodePage437BecomesUtf8) {
    EXPECT_EQ(PlainTextFromPrinterBytes("Ra\xa1"
                                        "ces: x= \xf1"
                                        "0.1\r\n"),
              "Raíces: x= ±0.1\n");
}

TEST(PrinterText, LineEndsFormFeedsAndTrailingBlanks) {
    EXPECT_EQ(PlainTextFromPrinterBytes("a  \r\nb\nc\fd"), "a\nb\nc\fd");
    // A carriage return alone prints over the line: nothing is lost.
    EXPECT_EQ(PlainTextFromPrinterBytes("ab\rcd\r\n"), "abcd\n");
    // A command cut off at the end reads nothing past it.
    EXPECT_EQ(PlainTextFromPrinterBytes("a\x1b"), "a");
    EXPECT_EQ(PlainTextFromPrinterBytes("a\x1b"
                                        "D\x05"),
              "a");
}

}  // namespace
}  // namespace curvarium
