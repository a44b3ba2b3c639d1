#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "graph/graph_save.h"
#include "graph/report.h"
#include "graph/study_menu.h"
#include "graph/study_prompts.h"
#include "graph_test_support.h"
#include "platform/pc/cp437.h"
#include "platform/pc/render.h"
#include "png_reference.h"
#include "report_bytes.h"
#include "scratch_folder.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;
using testing::kCrLf;
using testing::ReportHead;

// Bytes as the printer gets them: code page 437 text with the control codes of the report.
std::string Bytes(std::string_view utf8) {
    return Cp437(utf8);
}

std::string LastRow(const std::string& shot) {
    std::string text = shot;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

void TwoFunctionGraph(GraphBench& b) {
    b.HandMadePlot({{7, 1}, {9, -1}});
    b.SetFunction(7, "X^2-2");
    b.SetFunction(9, "SEN(X)");
    SaveGraph(b.program);
    b.program.plot.graphOnScreen = 1;
}

TEST(Report, KeyIOnTheStudyLinePrintsTheHeaderAndTheFunctionsOnly) {
    GraphBench b("I{SHOT message}{ENTER}{SHOT line}M");
    TwoFunctionGraph(b);
    // Left over from an earlier study: the line empties the option, so no list is printed.
    b.program.study.studyOption = "3";
    b.program.columns.flags.at(7, 300) = 'A';
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    EXPECT_EQ(b.printer->output, ReportHead({"X^2-2", "SEN(X)"}) + kCrLf + kCrLf);
    EXPECT_EQ(LastRow(b.host.shots().at("message")), "Opción imprimir pantalla sólo modo CGA");
    EXPECT_EQ(LastRow(b.host.shots().at("line")), "Menú anterior, Imprimir , Cortes, áRea");
    EXPECT_EQ(b.program.evalStatus, status::kOk);
}

// A printer that keeps track of its job: open from the first byte to the end of the job.
class JobPrinter : public PrinterPort {
  public:
    bool Write(std::string_view bytes) override {
        output.append(bytes);
        open = true;
        return true;
    }
    bool EndJob() override {
        open = false;
        ++ended;
        return true;
    }
    std::string output;
    bool open = false;
    int ended = 0;
};

// The end of the run comes as an exception from the key wait in the middle of the report: the
// job is closed on the way out, so a document printer leaves a whole document behind.
TEST(Report, TheRunEndingInTheMiddleOfAReportClosesThePrintJob) {
    GraphBench b("I");  // no key for the screen-copy message: the run ends there
    auto printer = std::make_unique<JobPrinter>();
    JobPrinter& job = *printer;
    b.pc.SetPrinter(std::move(printer));
    TwoFunctionGraph(b);
    EXPECT_FALSE(b.Run([&] { StudyMenu(b.program); }));
    EXPECT_EQ(job.output, ReportHead({"X^2-2", "SEN(X)"}) + kCrLf + kCrLf);
    EXPECT_FALSE(job.open);
    EXPECT_EQ(job.ended, 1);
}

TEST(Report, LetterNLeavesOutTheScreenCopyMessage) {
    GraphBench b("I{SHOT line}M", GraphSetup{Adapter::Vga, "N"});
    TwoFunctionGraph(b);
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    EXPECT_EQ(b.printer->output, ReportHead({"X^2-2", "SEN(X)"}) + kCrLf + kCrLf);
    EXPECT_EQ(LastRow(b.host.shots().at("line")), "Menú anterior, Imprimir , Cortes, áRea");
}

struct ListCase {
    const char* name;
    const char* option;
    const char* command;
    float plotted;
    std::vector<std::tuple<int, char, float, float>> points;  // column, mark, ResultX, ResultY
    std::string list;                                         // UTF-8, "" = no list
};

class ReportList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ReportList, PrintsTheMarkedColumnsOfTheLastStudy) {
    const ListCase& c = GetParam();
    GraphBench b("I", GraphSetup{Adapter::Vga, "N"});
    b.HandMadePlot({{8, 0}});
    Program& p = b.program;
    p.plot.plottedCount = c.plotted;
    ListActiveSlots(p);
    p.study.studyOption = c.option;
    p.study.studyCommand = c.command;
    p.study.studyNumber = 3;
    p.study.errorBoundX = 0.025f;
    p.study.errorBoundY = 0.00123456f;
    for (auto [column, mark, x, y] : c.points) {
        p.columns.flags.at(8, column) = mark;
        p.results.x(column) = x;
        p.results.y(column) = y;
        p.results.pointAt(column) = true;  // each one found by the last study
        // and, for a discontinuity, of the kind the scan stores with that value
        p.results.limitKind(column) = y == kInfiniteLimit      ? LimitKind::InfiniteLimit
                                      : y == kPossibleInfinite ? LimitKind::PossibleInfinite
                                                               : LimitKind::Limit;
    }
    ASSERT_TRUE(b.Run([&] { PrintPrompt(p); }));
    std::string expected = ReportHead({"X"});
    if (!std::string(c.list).empty())
        expected += Bytes(c.list) + kCrLf + kCrLf + Bytes("Error: δx = ± .025      δy = ± .0012 ");
    expected += kCrLf + kCrLf;
    EXPECT_EQ(b.printer->output, expected);
    EXPECT_EQ(p.study.studyOutcome, StudyOutcome::kBackToMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Studies, ReportList,
    ::testing::Values(
        // The walk takes the columns 21 to 619, leaves out the end columns 20 and 620 and goes
        // in ascending x.
        ListCase{"roots",
                 "3",
                 "O",
                 1,
                 {{390, 'A', 1.75f, 0},
                  {250, 'A', -1.75f, 0},
                  {20, 'A', -7.5f, 0},
                  {620, 'A', 7.5f, 0},
                  {619, 'A', 7.475f, 0},
                  {21, 'A', -7.475f, 0},
                  {300, 'X', 9, 9}},
                 "\x0eRaíces:\r\n\r\nx = -7.475 \r\nx = -1.75 \r\nx =  1.75 \r\nx =  7.475 \r\n"},
        ListCase{"maxima",
                 "5",
                 "O",
                 1,
                 {{300, 'X', -0.5f, 2.25f}},
                 "\x0eMáximos:\r\n\r\nx = -.5 \ty =  2.25 \r\n"},
        ListCase{
            "minima", "6", "O", 1, {{300, 'I', 0, -1}}, "\x0eMínimos:\r\n\r\nx =  0 \ty = -1 \r\n"},
        ListCase{"inflections",
                 "7",
                 "O",
                 1,
                 {{330, 'F', 0.25f, 0.5f}},
                 "\x0ePuntos de inflexión:\r\n\r\nx =  .25 \ty =  .5 \r\n"},
        ListCase{"inverse",
                 "2",
                 "O",
                 1,
                 {{100, 'G', -5, 0}},
                 "\x0e"
                 "Antiimágenes de: 3 \r\n\r\nx = -5 \r\n"},
        ListCase{"discontinuities",
                 "4",
                 "O",
                 1,
                 {{100, 'N', -5, 1000000},
                  {200, 'N', -3, 2},
                  {250, 'N', -1.75f, 7},
                  {251, 'N', -1.725f, 7},
                  {300, ' ', -0.5f, 1100000},
                  {400, ' ', 2, 1000000}},
                 "\x0e"
                 "Discontinuidades aisladas:\r\n\r\nx = -5 \tlim = ±∞\r\n"
                 "x = -3 \tlim =  2 \r\nx = -.5 \tPosible discontinuidad ±∞\r\n"},
        ListCase{"intersections",
                 "",
                 "C",
                 2,
                 {{340, 'C', 0.5f, 1}},
                 "\x0ePuntos de corte:\r\n\r\nx =  .5 \ty =  1 \r\n"},
        ListCase{"intersections_need_two", "", "C", 1, {{340, 'C', 0.5f, 1}}, ""},
        ListCase{"no_list", "8", "O", 1, {{300, 'A', 1, 1}}, ""}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(PrintPrompt, ShowsTheErrorBoundsAndLeavesOnMOrEscWithoutPrinting) {
    GraphBench b("{SHOT prompt}x{ESC}M");
    b.HandMadePlot({{7, 0}});
    Program& p = b.program;
    p.study.showErrorBounds = 1;
    p.study.errorBoundX = 0.025f;
    p.study.errorBoundY = 0.5f;
    ASSERT_TRUE(b.Run([&] { PrintPrompt(p); }));
    EXPECT_EQ(LastRow(b.host.shots().at("prompt")),
              "⌂x= ± .025 ⌂y= ± .5" + std::string(67 - 20, ' ') + ":Menú Imprimir");
    EXPECT_EQ(b.RowText(30), "⌂x= ± .025 ⌂y= ± .5") << "the prompt is erased";
    EXPECT_TRUE(b.printer->output.empty());
    EXPECT_EQ(p.study.studyOutcome, StudyOutcome::kBackToMenu);
    p.study.studyOutcome = StudyOutcome::kDone;
    ASSERT_TRUE(b.Run([&] { PrintPrompt(p); }));  // M
    EXPECT_EQ(p.study.studyOutcome, StudyOutcome::kBackToMenu);
}

TEST(Report, PrinterThatDoesNotRespondIsReportedAndTheGraphComesBack) {
    GraphBench b("I{SHOT failure}{ENTER}{SHOT line}M");
    b.pc.SetPrinter(std::make_unique<OfflinePrinter>());
    TwoFunctionGraph(b);
    const auto graph = b.pc.frame().pixels();
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    const std::string& failure = b.host.shots().at("failure");
    EXPECT_NE(failure.find("STOP !!!"), std::string::npos);
    EXPECT_NE(failure.find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    EXPECT_EQ(failure.find("Opción imprimir"), std::string::npos) << "the rest is abandoned";
    EXPECT_EQ(LastRow(b.host.shots().at("line")), "Menú anterior, Imprimir , Cortes, áRea");
    EXPECT_EQ(b.pc.modeId(), 12);
    EXPECT_EQ(b.pc.beepCount(), 1);
    EXPECT_EQ(b.program.evalStatus, status::kOk);
    // Above the status row the graph is exactly as it was.
    const auto& now = b.pc.frame().pixels();
    EXPECT_TRUE(std::equal(now.begin(), now.begin() + 640 * 464, graph.begin()));
}

TEST(Report, PrinterFailureBeforeAListLeavesTheRestoredGraphAlone) {
    // The list of the last study is abandoned with the rest: nothing clears the top row of the
    // graph that the failure handling has just put back.
    GraphBench b("I{ENTER}");
    b.pc.SetPrinter(std::make_unique<OfflinePrinter>());
    b.HandMadePlot({{7, 1}});
    Program& p = b.program;
    p.pc.Locate(1, 1);
    p.pc.Print("X^2-2");  // an interrupted plot is saved with its function text on the top row
    SaveGraph(p);
    const auto graph = b.pc.frame().pixels();
    ListActiveSlots(p);
    p.study.studyOption = "3";
    p.columns.flags.at(7, 300) = 'A';
    p.evalStatus = status::kNotDefined;  // as a study's last evaluation may leave it
    ASSERT_TRUE(b.Run([&] { PrintPrompt(p); }));
    EXPECT_EQ(b.pc.modeId(), 12);
    EXPECT_EQ(p.evalStatus, status::kNotDefined) << "the printing guard ends with its step";
    const auto& now = b.pc.frame().pixels();
    EXPECT_TRUE(std::equal(now.begin(), now.begin() + 640 * 464, graph.begin()));
}

class CgaScreenCopy : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testing::MakeScratchFolder("curvarium-copy"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Prefix() const { return (dir_ / "screen").string(); }
    std::filesystem::path dir_;
};

TEST_F(CgaScreenCopy, YesPrintsTheUnitsAndWritesNumberedPngsWithoutOverwriting) {
    for (const char* letter : {"", "2"}) {
        GraphBench b("I{SHOT box}S{SHOT line}IsM", GraphSetup{Adapter::Cga, letter});
        b.pc.SetScreenPrintService(std::make_unique<PngScreenPrinter>(Prefix()));
        b.HandMadePlot({{7, 1}});
        b.SetFunction(7, "X^2-2");
        b.program.params.xUnit = 0.5f;
        RestoreGraph(b.program);  // the hand-made curve on the screen as well
        SaveGraph(b.program);
        b.program.plot.graphOnScreen = 1;
        const RgbImage graph = RenderScreen(b.pc, true);
        const std::string copies = std::string(letter[0] ? "3" : "1");
        ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));

        // The copy on "paper" is the graph screen (the status row held the study line).
        const auto paper = testing::ReadReferencePng(Prefix() + "-00" + copies + ".png");
        ASSERT_TRUE(paper);
        ASSERT_EQ(paper->width, graph.width);
        ASSERT_EQ(paper->height, graph.height);
        EXPECT_TRUE(std::equal(graph.pixels.begin(), graph.pixels.begin() + graph.width * 192,
                               paper->pixels.begin()));

        const std::string& box = b.host.shots().at("box");
        EXPECT_NE(box.find("IMPRESION DE LA GRAFICA !!!"), std::string::npos);
        EXPECT_NE(box.find("Copia de Pantalla en papel. Dicho proceso NO puede interrumpirse."),
                  std::string::npos);
        // "Valor Unidad eje X: .5 " is 23 characters: blanks up to the zone at column 29.
        const std::string units = kCrLf + kCrLf + "Valor Unidad eje X: .5      " +
                                  "   Valor Unidad eje Y: 1 " + kCrLf + kCrLf + kCrLf;
        const std::string one = ReportHead({"X^2-2"}) + kCrLf + kCrLf + units;
        EXPECT_EQ(b.printer->output, one + one) << letter;
        EXPECT_EQ(LastRow(b.host.shots().at("line")), "Menú anterior, Imprimir, otras Opciones");
    }
    // Two copies per mode, numbered on, none overwritten.
    for (int n = 1; n <= 4; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screen-%03d.png", n);
        EXPECT_TRUE(std::filesystem::exists(dir_ / name)) << name;
        EXPECT_GT(std::filesystem::file_size(dir_ / name), 100u);
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "screen-005.png"));
}

// "Valor Unidad eje X: 1.23456 " ends just before the zone at column 29: the Y value goes to the
// next zone, at column 43.
TEST_F(CgaScreenCopy, AnXValueThatFillsAZoneMovesTheYValueAWholeZoneOn) {
    GraphBench b("I{SHOT box}SM", GraphSetup{Adapter::Cga});
    b.pc.SetScreenPrintService(std::make_unique<PngScreenPrinter>(Prefix()));
    b.HandMadePlot({{7, 1}});
    b.program.params.xUnit = 1.23456f;
    RestoreGraph(b.program);
    b.program.plot.graphOnScreen = 1;
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    const std::string units = kCrLf + kCrLf + "Valor Unidad eje X: 1.23456 " +
                              std::string(14, ' ') + "   Valor Unidad eje Y: 1 " + kCrLf + kCrLf +
                              kCrLf;
    EXPECT_EQ(b.printer->output, ReportHead({"X"}) + kCrLf + kCrLf + units);
}

TEST_F(CgaScreenCopy, NoBringsTheGraphBackWithoutACopy) {
    GraphBench b("I{SHOT box}N{SHOT line}M", GraphSetup{Adapter::Cga, "", true});
    b.pc.SetScreenPrintService(std::make_unique<PngScreenPrinter>(Prefix()));
    b.HandMadePlot({{7, 1}});
    RestoreGraph(b.program);
    b.program.plot.graphOnScreen = 1;
    const auto graph = b.pc.frame().pixels();
    ASSERT_TRUE(b.Run([&] { StudyMenu(b.program); }));
    EXPECT_EQ(b.printer->output, ReportHead({"X"}) + kCrLf + kCrLf);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    EXPECT_EQ(b.pc.modeId(), 1);
    EXPECT_EQ(b.pc.cgaBackground(), 8);
    EXPECT_EQ(b.pc.cgaPalette(), 0);
    const auto& now = b.pc.frame().pixels();
    EXPECT_TRUE(std::equal(now.begin(), now.begin() + 320 * 192, graph.begin()));
}

}  // namespace
}  // namespace curvarium
