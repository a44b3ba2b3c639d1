// The report printed on the virtual PDF printer, checked with poppler's tools as a reader would
// see it: every line's text in order, special characters included, the screen copy as a picture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "graph/graph_save.h"
#include "graph/report.h"
#include "graph/study_menu.h"
#include "graph/study_prompts.h"
#include "graph_test_support.h"
#include "platform/pc/pc.h"
#include "platform/printing/pdf_printer.h"
#include "platform/printing/printers.h"
#include "platform/printing/report_heading.h"
#include "platform/printing/student_name.h"
#include "png_reference.h"
#include "process_support.h"
#include "scratch_folder.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

// The text of a PDF as pdftotext reads it, each run of blanks made one.
std::string PdfText(const std::filesystem::path& pdf) {
    testing::CommandRun run =
        testing::RunCommand("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' -");
    EXPECT_EQ(run.status, 0) << "pdftotext (poppler-utils) must be installed: " << run.output;
    return std::regex_replace(run.output, std::regex(" +"), " ");
}

// Each of the lines appears in the text, in this order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos)
            << "\"" << line << "\" missing after offset " << at << " in:\n"
            << text;
        at = found + line.size();
    }
}

class PdfReport : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testing::MakeScratchFolder("curvarium-pdf"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Two plotted functions, the last study found isolated discontinuities in the first.
    static void DiscontinuityStudy(GraphBench& b) {
        b.HandMadePlot({{7, 1}, {9, -1}});
        b.SetFunction(7, "1/(X+5)");
        b.SetFunction(9, "SEN(X)/X");
        SaveGraph(b.program);
        b.program.plot.graphOnScreen = 1;
        Program& p = b.program;
        ListActiveSlots(p);
        p.study.studyOption = "4";
        p.study.studyCommand = "O";
        p.study.errorBoundX = 0.025f;
        p.study.errorBoundY = 0.00123456f;
        const int slot = p.study.activeSlots[1];
        p.columns.flags.at(slot, 100) = 'N';
        p.results.x(100) = -5;
        p.results.y(100) = kInfiniteLimit;
        p.results.limitKind(100) = LimitKind::InfiniteLimit;
        p.columns.flags.at(slot, 200) = 'N';
        p.results.x(200) = -3;
        p.results.y(200) = 2;
        p.results.x(300) = -0.5f;
        p.results.y(300) = kPossibleInfinite;
        p.results.limitKind(300) = LimitKind::PossibleInfinite;
        for (int column : {100, 200, 300}) p.results.pointAt(column) = true;
    }

    std::filesystem::path dir_;
};

TEST_F(PdfReport, EveryLineIsInTheDocumentInOrderWithItsCharacters) {
    GraphBench b("I{ENTER}");  // the key ends the message that VGA has no screen copy
    const std::filesystem::path pdf = dir_ / "informe.pdf";
    ConnectPrinter(b.pc, pdf.string());
    DiscontinuityStudy(b);
    ASSERT_TRUE(b.Run([&] { PrintPrompt(b.program); }));

    ASSERT_TRUE(std::filesystem::exists(pdf)) << "finished when the report is over";
    testing::CommandRun info = testing::RunCommand("pdfinfo '" + pdf.string() + "'");
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages: +1\n"))) << info.output;
    EXPECT_TRUE(
        std::regex_search(info.output, std::regex("Page size: +595.28 x 841.89 pts \\(A4\\)")))
        << info.output;
    ExpectInOrder(
        PdfText(pdf),
        {"1/(X+5)", "SEN(X)/X", "Discontinuidades aisladas:", "x = -5 lim = ±∞", "x = -3 lim = 2",
         "x = -.5 Posible discontinuidad ±∞", "Error: δx = ± .025", "δy = ± .0012"});
    // Nothing of the control codes shows as text.
    EXPECT_EQ(PdfText(pdf).find_first_of("\x1b\x0e\x0f"), std::string::npos);
}

// The heading over the report's lines: the student, the day and the axes in force; the bytes
// the program sends to the printer do not carry it.
TEST_F(PdfReport, EachSheetIsHeadedWithTheStudentTheDayAndTheAxes) {
    GraphBench b("I{ENTER}");
    const std::filesystem::path pdf = dir_ / "informe.pdf";
    ConnectPrinter(b.pc, pdf.string());
    DiscontinuityStudy(b);
    b.program.params.xLeft = -5;
    b.program.params.xRight = 5;
    b.program.params.xUnit = 0.6667f;
    setenv("CURVARIUM_STUDENT", "Ana García", 1);
    const bool printed = b.Run([&] { PrintPrompt(b.program); });
    unsetenv("CURVARIUM_STUDENT");
    ASSERT_TRUE(printed);
    const std::string text = PdfText(pdf);
    const std::string heading =
        ReportHeading("Ana García", Today(), "X de -5 a 5, unidad .6667; Y de -4 a 4, unidad 1");
    EXPECT_EQ(text.substr(0, text.find('\n')), heading) << text;
    EXPECT_TRUE(std::regex_search(heading, std::regex(" · [0-9]+ de [a-z]+ de 20[0-9][0-9] · ")))
        << heading;
    // Above the report's own first line.
    ExpectInOrder(text, {heading, "1/(X+5)"});

    MemoryPrinter* bytes = nullptr;
    {
        auto port = std::make_unique<MemoryPrinter>();
        bytes = port.get();
        b.pc.SetPrinter(std::move(port));
    }
    b.Run([&] { PrintReport(b.program); });
    ASSERT_NE(bytes->output.find("1/(X+5)"), std::string::npos);
    EXPECT_EQ(bytes->output.find("Ana"), std::string::npos);
    EXPECT_EQ(bytes->output.find("X de -5"), std::string::npos);
}

// The ports wrapped round a PDF printer (a printer told to fail later, the notice of the
// outcome) hand on the job's title and the end's answer.
TEST_F(PdfReport, TheWrappedPortsHandOnTheTitleAndTheEnd) {
    Pc pc;
    const std::filesystem::path pdf = dir_ / "informe.pdf";
    int told = 0;
    ConnectPrinter(pc, pdf.string(), false, 1000, [&](const PrintOutcome&) { ++told; });
    pc.SetPrintJobTitle("Raíces de X^2-2");
    ASSERT_TRUE(pc.PrinterWrite("x\r\n"));
    EXPECT_TRUE(pc.EndPrintJob());
    EXPECT_EQ(told, 1);
    testing::CommandRun info = testing::RunCommand("pdfinfo '" + pdf.string() + "'");
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Title: +Raíces de X\\^2-2\n")))
        << info.output;
}

TEST(ReportHeading, NamesTheDayInSpanishAndLeavesOutWhatIsNotKnown) {
    std::tm day{};
    day.tm_year = 2027 - 1900;
    day.tm_mon = 0;
    day.tm_mday = 2;
    EXPECT_EQ(ReportHeading("Ana", day, "X de -1 a 1, unidad .1333; Y de -1 a 1, unidad .25"),
              "Ana · 2 de enero de 2027 · X de -1 a 1, unidad .1333; Y de -1 a 1, unidad .25");
    day.tm_mon = 8;
    day.tm_mday = 30;
    EXPECT_EQ(ReportHeading("", day, ""), "30 de septiembre de 2027");
}

// The heading goes first on each sheet that gets a mark, and a heading too long for the line is
// narrowed to fit it, by its characters (an "ñ" is two bytes and one character).
TEST(HeadedSink, HeadsEachSheetThatGetsAMarkNarrowedToTheLine) {
    struct Recording : PrintSink {
        struct Mark {
            int page;
            std::string text;
            double advance;
            bool operator==(const Mark&) const = default;
        };
        void Text(double, double baseline, const std::string& utf8,
                  const PrintStyle& style) override {
            marks.push_back({page, utf8, style.advance});
            placed.emplace_back(baseline, style.height);
        }
        void Picture(double, double, double, double, const RgbImage&) override {
            marks.push_back({page, "[picture]", 0});
        }
        void NextPage() override { ++page; }
        int page = 0;
        std::vector<Mark> marks;
        std::vector<std::pair<double, double>> placed;  // each text's baseline and height
    };
    const PageGeometry page;
    std::string heading;
    for (int i = 0; i < 75; ++i) heading += "ña";
    Recording sheets;
    HeadedSink headed(sheets, heading, page);
    headed.Text(0, 0, "a", PrintStyle{});
    headed.NextPage();
    headed.Text(0, 0, "  ", PrintStyle{});  // blanks alone: the sheet is left empty, unheaded
    headed.NextPage();
    headed.Picture(0, 0, 1, 1, RgbImage{});
    headed.NextPage();
    PrintStyle underlined;
    underlined.underline = true;
    headed.Text(0, 0, "  ", underlined);  // underlined blanks are a mark
    const double narrowed = page.lineWidth() / 150;
    EXPECT_EQ(sheets.marks, (std::vector<Recording::Mark>{{0, heading, narrowed},
                                                          {0, "a", 0},
                                                          {2, heading, narrowed},
                                                          {2, "[picture]", 0},
                                                          {3, heading, narrowed},
                                                          {3, "  ", 0}}));
    Recording shortOne;
    HeadedSink plain(shortOne, "Ana", page);
    plain.Text(0, 0, "a", PrintStyle{});
    EXPECT_EQ(shortOne.marks.front(), (Recording::Mark{0, "Ana", 4.8}));
    // In 8-point letters in the top margin.
    EXPECT_EQ(shortOne.placed.front(), std::pair(page.margin - 8, 8.0));
}

// An account's name in Latin-1 (or any bytes that are not UTF-8) heads the sheet all the same,
// read as Latin-1; a name in UTF-8 is kept as it is.
TEST(StudentName, BytesThatAreNotUtf8AreReadAsLatin1) {
    const std::pair<std::string, std::string> cases[] = {
        {"María Núñez", "María Núñez"},
        {"Mar\xed"
         "a N\xfa\xf1"
         "ez",
         "María Núñez"},
        {"\xe2\x88\x9e \xf0\x9f\x98\x80", "∞ 😀"},     // three and four bytes
        {"a\xc3", "aÃ"},                              // cut short
        {"\xc0\xaf", "À¯"},                           // overlong
        {"\xed\xa0\x80", "í\u00a0\u0080"},            // a surrogate
        {"\xed\xbf\xbf", "í¿¿"},                      // the last surrogate
        {"\xed\x9f\xbf", "\ud7ff"},                   // the last before them
        {"\xf4\x90\x80\x80", "ô\u0090\u0080\u0080"},  // beyond U+10FFFF
        {"\x80"
         "a",
         "\u0080a"},  // a stray continuation
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(Utf8OrLatin1(bytes), text) << bytes;
}

TEST_F(PdfReport, AStudentNameInLatin1HeadsTheSheet) {
    setenv("CURVARIUM_STUDENT",
           "Mar\xed"
           "a",
           1);
    GraphBench b("I{ENTER}");
    const std::filesystem::path pdf = dir_ / "informe.pdf";
    ConnectPrinter(b.pc, pdf.string());
    DiscontinuityStudy(b);
    const bool ran = b.Run([&] { PrintPrompt(b.program); });
    unsetenv("CURVARIUM_STUDENT");
    ASSERT_TRUE(ran);
    EXPECT_EQ(b.pc.LastPrintOutcome().kind, PrintOutcome::Kind::kSaved);
    ExpectInOrder(PdfText(pdf), {"María · ", "1/(X+5)", "δy = ± .0012"});
}

// Ending with no job is no failure; a printer let go with a job in progress delivers it.
TEST(PdfPrinter, AJobInProgressIsDeliveredWhenThePrinterGoes) {
    int delivered = 0;
    {
        PdfPrinter printer([&](const std::string&, const std::string&) {
            ++delivered;
            return PrintOutcome{PrintOutcome::Kind::kSaved, "informe.pdf", {}, {}};
        });
        EXPECT_TRUE(printer.EndJob());
        EXPECT_EQ(delivered, 0);
        EXPECT_TRUE(printer.Write("x\r\n"));
    }
    EXPECT_EQ(delivered, 1);
}

// A text cairo refuses (here one that is not UTF-8, which the program's own never are) fails
// the job with cairo's reason, whether the document's metadata or a drawing on a sheet refused
// it; nothing is delivered.
TEST(PdfPrinter, WhatCairoRefusesFailsTheJobWithItsReason) {
    const std::string notUtf8 =
        "Mar\xed"
        "a";
    RgbImage dot;
    dot.width = dot.height = 1;
    dot.pixels = {0};
    for (const bool inTheTitle : {true, false}) {
        for (const bool lineEnd : {true, false}) {
            SCOPED_TRACE(std::to_string(inTheTitle) + std::to_string(lineEnd));
            int delivered = 0;
            std::string deliveredTitle;
            PdfPrinter printer([&](const std::string& title, const std::string&) {
                ++delivered;
                deliveredTitle = title;
                return PrintOutcome{PrintOutcome::Kind::kSaved, "informe.pdf", {}, {}};
            });
            if (inTheTitle) {
                printer.SetJobTitle(notUtf8);
            } else {
                printer.SetJobAxes(notUtf8);  // the heading, drawn with the first text
            }
            ::testing::internal::CaptureStderr();
            // A refused title stops the printer at once, a refused heading with the first text
            // drawn: at the line's end, or at the job's end for a line left unended.
            const bool wrote = printer.Write(lineEnd ? "x\r\n" : "x");
            EXPECT_EQ(wrote, !inTheTitle && !lineEnd);
            const bool written = wrote && printer.EndJob();
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_FALSE(written);
            EXPECT_EQ(delivered, 0);
            EXPECT_EQ(printer.lastOutcome().kind, PrintOutcome::Kind::kFailed);
            EXPECT_EQ(printer.lastOutcome().reason, "input string not valid UTF-8");
            EXPECT_EQ(said, "curvarium: printer PDF: input string not valid UTF-8\n");
            // The next job, told no title or axes of its own, keeps none of the failed one's.
            EXPECT_TRUE(printer.Write("x") && printer.EndJob());
            EXPECT_EQ(delivered, 1);
            EXPECT_EQ(deliveredTitle, "CURVARIUM");
            // A screen copy is refused as the text is.
            if (inTheTitle) {
                printer.SetJobTitle(notUtf8);
                ::testing::internal::CaptureStderr();
                EXPECT_FALSE(printer.PrintPicture(dot));
                ::testing::internal::GetCapturedStderr();
            }
        }
    }
}

// The print-screen service copies a graphics screen, and says it did; a text screen it leaves.
TEST(PdfPrinter, TheScreenIsCopiedOnlyInAGraphicsMode) {
    int delivered = 0;
    PdfPrinterDevices devices = MakePdfPrinter([&](const std::string&, const std::string&) {
        ++delivered;
        return PrintOutcome{PrintOutcome::Kind::kSaved, "informe.pdf", {}, {}};
    });
    Pc pc;
    pc.SetTextMode();
    EXPECT_FALSE(devices.screenPrint->PrintScreen(pc));
    EXPECT_TRUE(devices.port->EndJob());
    EXPECT_EQ(delivered, 0) << "nothing was printed";
    ASSERT_TRUE(pc.SetGraphicsMode(mode::kCga320));
    EXPECT_TRUE(devices.screenPrint->PrintScreen(pc));
    EXPECT_TRUE(devices.port->EndJob());
    EXPECT_EQ(delivered, 1);
}

// The port hands the job's title on; after a job the next one has its own title and axes, or
// none.
TEST(PdfPrinter, TheTitleAndAxesAreEachJobsOwn) {
    std::vector<std::string> titles, documents;
    PdfPrinterDevices devices =
        MakePdfPrinter([&](const std::string& title, const std::string& pdf) {
            titles.push_back(title);
            documents.push_back(pdf);
            return PrintOutcome{PrintOutcome::Kind::kSaved, "informe.pdf", {}, {}};
        });
    devices.port->SetJobTitle("Informe de F");
    devices.port->SetJobAxes("X de -1 a 1");
    EXPECT_TRUE(devices.port->Write("x\r\n") && devices.port->EndJob());
    EXPECT_TRUE(devices.port->Write("y\r\n") && devices.port->EndJob());
    EXPECT_EQ(titles, (std::vector<std::string>{"Informe de F", "CURVARIUM"}));
    ASSERT_EQ(documents.size(), 2u);
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("curvarium-axes-" + std::to_string(getpid()) + ".pdf");
    std::vector<std::string> texts;
    for (const std::string& pdf : documents) {
        std::ofstream(file, std::ios::binary) << pdf;
        texts.push_back(PdfText(file));
    }
    std::filesystem::remove(file);
    EXPECT_NE(texts[0].find("X de -1 a 1"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1].find("X de -1 a 1"), std::string::npos) << texts[1];
}

TEST_F(PdfReport, TheCgaScreenCopyIsAPictureInItsPlaceAndTheNextReportANewFile) {
    GraphBench b("I{SHOT box}SIS", GraphSetup{Adapter::Cga});
    const std::filesystem::path pdf = dir_ / "informe.pdf";
    ConnectPrinter(b.pc, pdf.string());
    b.HandMadePlot({{7, 1}, {9, -1}});
    b.SetFunction(7, "X^2-2");
    b.SetFunction(9, "SEN(X)");
    RestoreGraph(b.program);
    SaveGraph(b.program);
    b.program.plot.graphOnScreen = 1;
    b.Run([&] { StudyMenu(b.program); });

    const std::filesystem::path second = dir_ / "informe-002.pdf";
    for (const std::filesystem::path& file : {pdf, second}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        ExpectInOrder(PdfText(file),
                      {"X^2-2", "SEN(X)", "Valor Unidad eje X: 1", "Valor Unidad eje Y: 1"});
        testing::CommandRun images = testing::RunCommand("pdfimages -list '" + file.string() + "'");
        ASSERT_EQ(images.status, 0) << images.output;
        EXPECT_TRUE(std::regex_search(images.output, std::regex("\\n +1 +0 +image +320 +200")))
            << images.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "informe-003.pdf"));

    // On paper the black screen is white and its lines are ink, not a block of toner.
    ASSERT_EQ(testing::RunCommand("pdfimages -png '" + pdf.string() + "' '" +
                                  (dir_ / "copy").string() + "'")
                  .status,
              0);
    std::optional<RgbImage> copy = testing::ReadReferencePng((dir_ / "copy-000.png").string());
    std::filesystem::remove(dir_ / "copy-000.png");
    ASSERT_TRUE(copy);
    std::size_t paper = 0, ink = 0;
    for (std::uint32_t rgb : copy->pixels) {
        paper += rgb == 0xFFFFFF;
        ink += rgb == 0x000000;
    }
    EXPECT_GT(paper, copy->pixels.size() * 9 / 10);
    EXPECT_GT(ink, 0u);
    // No PNG screen copies beside it: the copy is on the paper.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().extension(), ".pdf") << entry.path();
}

// With the screen copy offered in every mode, VGA and EGA ask as CGA does and the copy is on
// the paper at the mode's own size; without it they say the copy is for CGA only.
TEST_F(PdfReport, TheScreenCopyInVgaAndEgaWhenOfferedInEveryMode) {
    struct Case {
        Adapter adapter;
        bool everyMode;
        const char* picture;  // pdfimages' size of the copy; nullptr: none
    };
    const Case cases[] = {
        {Adapter::Vga, true, "640 +480"},
        {Adapter::Ega, true, "640 +350"},
        {Adapter::Vga, false, nullptr},
    };
    for (const Case& c : cases) {
        GraphBench b("I{SHOT box}S{SHOT after}", GraphSetup{c.adapter});
        b.program.options.screenCopyInEveryMode = c.everyMode;
        const std::filesystem::path pdf = dir_ / "informe.pdf";
        std::filesystem::remove(pdf);
        ConnectPrinter(b.pc, pdf.string());
        b.HandMadePlot({{7, 1}});
        b.SetFunction(7, "X^2-2");
        RestoreGraph(b.program);
        SaveGraph(b.program);
        b.program.plot.graphOnScreen = 1;
        b.Run([&] { StudyMenu(b.program); });

        const std::string box = b.host.shots().at("box");
        EXPECT_EQ(box.find("IMPRESION DE LA GRAFICA !!!") != std::string::npos, c.everyMode);
        EXPECT_EQ(box.find("Opción imprimir pantalla sólo modo CGA") != std::string::npos,
                  !c.everyMode);
        const std::string text = PdfText(pdf);
        EXPECT_EQ(text.find("Valor Unidad eje X: 1") != std::string::npos, c.everyMode);
        testing::CommandRun images = testing::RunCommand("pdfimages -list '" + pdf.string() + "'");
        const bool pictured =
            c.picture &&
            std::regex_search(images.output, std::regex(std::string("image +") + c.picture + " "));
        EXPECT_EQ(pictured, c.picture != nullptr) << images.output;
        if (!c.picture) {
            EXPECT_EQ(images.output.find("image"), images.output.rfind("image"))
                << "the header alone names no image: " << images.output;
        }
    }
}

TEST_F(PdfReport, ATargetThatCannotBeWrittenIsAPrinterThatDoesNotRespond) {
    // The document fails at the job's end, after the word about the screen copy.
    GraphBench b("I{ENTER}{SHOT failure}{ENTER}");
    const std::filesystem::path pdf = dir_ / "no-such-folder" / "informe.pdf";
    ConnectPrinter(b.pc, pdf.string());
    DiscontinuityStudy(b);
    // The report is kept in the current folder instead.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    ::testing::internal::CaptureStderr();
    b.Run([&] { PrintPrompt(b.program); });
    ::testing::internal::GetCapturedStderr();
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "curvarium-informe-001.pdf"));
    EXPECT_NE(b.host.shots().at("failure").find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(b.program.evalStatus, status::kOk);
    EXPECT_EQ(b.program.params.fieldText[7], "1/(X+5)") << "nothing typed is lost";
}

// A report longer than one sheet: every sheet is in the document, the list runs on from one to
// the next and ends with the error line on the last.
TEST_F(PdfReport, AReportLongerThanASheetHasAllItsSheets) {
    GraphBench b("I{ENTER}");
    const std::filesystem::path pdf = dir_ / "informe.pdf";
    ConnectPrinter(b.pc, pdf.string());
    b.HandMadePlot({{7, 1}});
    b.SetFunction(7, "X");
    SaveGraph(b.program);
    b.program.plot.graphOnScreen = 1;
    Program& p = b.program;
    ListActiveSlots(p);
    p.study.studyOption = "3";
    p.study.errorBoundX = 0.025f;
    std::vector<std::string> lines;
    for (int column = 30; column <= 610; column += 4) {  // 146 roots, one line each
        p.columns.flags.at(7, column) = 'A';
        p.results.x(column) = static_cast<float>(column);
        p.results.pointAt(column) = true;
        lines.push_back("x = " + std::to_string(column));
    }
    lines.push_back("Error: δx = ± .025");
    ASSERT_TRUE(b.Run([&] { PrintPrompt(b.program); }));

    testing::CommandRun info = testing::RunCommand("pdfinfo '" + pdf.string() + "'");
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages: +3\n"))) << info.output;
    ExpectInOrder(PdfText(pdf), lines);
}

// Offline, a document target is no different: the printer does not respond, and no document is
// begun, there or anywhere.
TEST_F(PdfReport, AnOfflinePrinterWithADocumentTargetWritesNothing) {
    GraphBench b("I{SHOT failure}{ENTER}");
    const std::filesystem::path pdf = dir_ / "informe.pdf";
    ConnectPrinter(b.pc, pdf.string(), true);
    DiscontinuityStudy(b);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    b.Run([&] { PrintPrompt(b.program); });
    std::filesystem::current_path(before);
    EXPECT_NE(b.host.shots().at("failure").find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// The byte printer adds each job to the end of its file: what an earlier run printed stays.
TEST_F(PdfReport, TheBytePrintersFileIsAddedTo) {
    const std::filesystem::path file = dir_ / "printer.txt";
    std::ofstream(file, std::ios::binary) << "earlier\r\n";
    for (const char* job : {"first", "second"}) {
        FilePrinter printer(file.string());
        ASSERT_TRUE(printer.Write(job));
        ASSERT_TRUE(printer.Write("\r\n"));
        ASSERT_TRUE(printer.EndJob());
    }
    std::ifstream in(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "earlier\r\nfirst\r\nsecond\r\n");
}

}  // namespace
}  // namespace curvarium
