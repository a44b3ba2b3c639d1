// The page's printer and print-screen service against a recording page (page_fake.h): the sheets
// it hands the page, the documents' names and titles, the screen copies and the outcome told.

#include "platform/web/page_printer.h"

#include <gtest/gtest.h>

#include <string>

#include "page_fake.h"
#include "platform/pc/pc.h"
#include "platform/pc/render.h"
#include "platform/printing/escp_interpreter.h"

namespace curvarium {
namespace {

using testing::Page;

// Drives a printer's port and its print-screen service, then reads the page's record to see what
// was handed over. Bytes written to the port, and screen copies, gather in a report that EndJob
// closes, so the tests look at its contents and names after that call. Each test has a printer of
// its own, which is why its document numbers start at 001.
class PagePrinterTest : public testing::PageFakeTest {
  protected:
    // The text runs of a report, one string.
    static std::string TextOf(const testing::PageReportRecord& report) {
        // The bar after each run shows in a failure message where one run stops and the next
        // starts.
        std::string all;
        for (const testing::PageReportText& t : report.texts) all += t.utf8 + "|";
        return all;
    }

    // Made after the base class's constructor has reset the page, so whatever the printer hands
    // over from its making on lands in the fresh record.
    PagePrinterDevices printer = MakePagePrinter();
};

TEST_F(PagePrinterTest, EachReportIsADocumentNumberedFromOneWithItsTitleHeadingAndText) {
    Page().studentName = "Ana Pérez";
    EXPECT_EQ(printer.port->LastOutcome().kind, PrintOutcome::Kind::kNone);
    printer.port->SetJobTitle("CURVARIUM — X^2-2");
    printer.port->SetJobAxes("X: -5 a 5");
    // The literal is split because a hex escape takes every hex digit that follows: the c and e of
    // "ces" would join \xa1. That byte is the í of the PC's character set, expected below as
    // UTF-8.
    EXPECT_TRUE(
        printer.port->Write("Ra\xa1"
                            "ces\r\n"));
    // ESC E turns bold on. Split for the same reason: E and F are hex digits.
    EXPECT_TRUE(
        printer.port->Write("\x1b"
                            "EFin\r\n"));
    EXPECT_TRUE(printer.port->EndJob());

    ASSERT_EQ(Page().reports.size(), 1u);
    const testing::PageReportRecord& first = Page().reports[0];
    EXPECT_DOUBLE_EQ(first.sheetWidth, PageGeometry{}.width);
    EXPECT_DOUBLE_EQ(first.sheetHeight, PageGeometry{}.height);
    EXPECT_EQ(first.sheets, 1);
    // The heading is a run of its own before the two printed lines, so printed text starts at
    // index 1.
    ASSERT_EQ(first.texts.size(), 3u) << TextOf(first);
    // rfind from position 0 finds the text only at the very start, which makes this a test of the
    // prefix.
    EXPECT_EQ(first.texts[0].utf8.rfind("Ana Pérez · ", 0), 0u) << first.texts[0].utf8;
    EXPECT_NE(first.texts[0].utf8.find(" · X: -5 a 5"), std::string::npos);
    EXPECT_EQ(first.texts[1].utf8, "Raíces");
    EXPECT_FALSE(first.texts[1].bold);
    EXPECT_EQ(first.texts[2].utf8, "Fin");
    EXPECT_TRUE(first.texts[2].bold);
    EXPECT_LT(first.texts[1].baseline, first.texts[2].baseline);
    EXPECT_EQ(first.end.pdfName, "curvarium-informe-001.pdf");
    EXPECT_EQ(first.end.textName, "curvarium-informe-001.txt");
    EXPECT_EQ(first.end.title, "CURVARIUM — X^2-2");
    // The plain text carries neither the heading nor the bold code, and each CR LF has become a
    // single line feed.
    EXPECT_EQ(first.end.text, "Raíces\nFin\n");
    const PrintOutcome outcome = printer.port->LastOutcome();
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::kSaved);
    EXPECT_EQ(outcome.destination, "curvarium-informe-001.pdf");

    // The next report keeps neither the title nor the axes; an end with nothing printed makes
    // no document and uses no number.
    EXPECT_TRUE(printer.port->EndJob());
    EXPECT_EQ(Page().reports.size(), 1u);
    Page().studentName.clear();
    printer.port->Write("Otra\r\n");
    printer.port->EndJob();
    ASSERT_EQ(Page().reports.size(), 2u);
    const testing::PageReportRecord& second = Page().reports[1];
    EXPECT_EQ(second.end.pdfName, "curvarium-informe-002.pdf");
    EXPECT_EQ(second.end.textName, "curvarium-informe-002.txt");
    EXPECT_EQ(second.end.title, "CURVARIUM");
    ASSERT_FALSE(second.texts.empty());
    // With the name cleared and the axes gone with the first report, the heading has nothing left
    // to separate, so no dot may appear in it.
    EXPECT_EQ(second.texts[0].utf8.find("·"), std::string::npos) << second.texts[0].utf8;
    EXPECT_EQ(printer.port->LastOutcome().destination, "curvarium-informe-002.pdf");
}

TEST_F(PagePrinterTest, TheMarksKeepTheirStyleAndALongReportTurnsItsSheets) {
    // ESC 4 italic, ESC - 1 underline.
    printer.port->Write(
        "\x1b"
        "4\x1b-\x01"
        "Nota\r\n");
    // Enough lines to overrun one sheet. The record counts sheets from 1, so 2 or more means the
    // printer told the page of at least one turn.
    for (int line = 0; line < 80; ++line) printer.port->Write("linea\r\n");
    printer.port->Write("fin");
    printer.port->EndJob();
    ASSERT_EQ(Page().reports.size(), 1u);
    const testing::PageReportRecord& report = Page().reports[0];
    EXPECT_GE(report.sheets, 2);
    ASSERT_GE(report.texts.size(), 2u);
    // Index 0 is the heading, which comes before the first printed line.
    const testing::PageReportText& note = report.texts[1];
    EXPECT_EQ(note.utf8, "Nota");
    EXPECT_TRUE(note.italic);
    EXPECT_TRUE(note.underline);
    EXPECT_FALSE(note.bold);
    EXPECT_GT(note.advance, 0);
    EXPECT_GT(note.height, 0);
    EXPECT_GT(note.x, 0);
    EXPECT_EQ(report.texts.back().utf8, "fin") << "a last line without its end is printed too";
}

TEST_F(PagePrinterTest, AScreenCopyPrintsTheGraphicScreenAndOffersItAsAPicture) {
    Pc pc;
    // A new Pc is in a text mode. The refusal must leave no trace: neither a picture offered nor a
    // report begun.
    EXPECT_FALSE(printer.screenPrint->PrintScreen(pc)) << "the text screen has no copy";
    EXPECT_TRUE(Page().offers.empty());
    EXPECT_TRUE(Page().reports.empty());

    ASSERT_TRUE(pc.SetGraphicsMode(mode::kVga));
    EXPECT_TRUE(printer.screenPrint->PrintScreen(pc));
    EXPECT_TRUE(printer.screenPrint->PrintScreen(pc));
    ASSERT_EQ(Page().offers.size(), 2u);
    // Rendered after the copies, yet comparable with them, as nothing draws on the screen in
    // between.
    const RgbImage screen = RenderScreen(pc, true);
    EXPECT_EQ(Page().offers[0].kind, "screen");
    EXPECT_EQ(Page().offers[0].name, "curvarium-screen-001.png");
    EXPECT_EQ(Page().offers[1].name, "curvarium-screen-002.png");
    EXPECT_EQ(Page().offers[0].width, screen.width);
    EXPECT_EQ(Page().offers[0].height, screen.height);
    EXPECT_EQ(Page().offers[0].pixels, screen.pixels);

    // The copies leave their report open, so both pictures share one document, closed only here.
    // Its number is still 001 after two screen files: pictures and reports are counted apart.
    printer.port->EndJob();
    ASSERT_EQ(Page().reports.size(), 1u);
    const testing::PageReportRecord& report = Page().reports[0];
    ASSERT_EQ(report.pictures.size(), 2u);
    EXPECT_GT(report.pictures[0].width, 0);
    EXPECT_GT(report.pictures[0].height, 0);
    EXPECT_GT(report.pictures[0].pixelsWide, 0);
    EXPECT_EQ(report.end.pdfName, "curvarium-informe-001.pdf");
}

}  // namespace
}  // namespace curvarium
