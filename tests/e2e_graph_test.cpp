// The graph screen driven through the whole program: title screens, menu screen, RETURN, the
// trace with its interruption, the study-menu line, printing and help, as a user meets them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "menu_harness.h"
#include "platform/printing/printers.h"
#include "report_bytes.h"

namespace curvarium {
namespace {

using testing::From;
using testing::kCrLf;
using testing::kThroughTitles;
using testing::ReportHead;
using testing::ScriptRun;

// Keeps the picture that the print-screen service was asked to print.
class KeptScreenCopy : public ScreenPrintService {
  public:
    explicit KeptScreenCopy(std::vector<std::vector<std::uint8_t>>& copies) : copies_(copies) {}
    bool PrintScreen(const Pc& pc) override {
        copies_.push_back(pc.frame().pixels());
        return true;
    }

  private:
    std::vector<std::vector<std::uint8_t>>& copies_;
};

// One whole run of the program from a script (the three title keys are added in front). It
// runs until the script is used up, so the screen is then the one of its last wait.
class WholeRun {
  public:
    explicit WholeRun(const std::string& keys, Adapter adapter = Adapter::Vga,
                      std::string letter = {}, bool lowMemory = false, bool printerOnline = true)
        : run_(std::string(kThroughTitles) + keys, PcSettings{adapter, lowMemory},
               std::move(letter)) {
        if (printerOnline) {
            auto memory = std::make_unique<MemoryPrinter>();
            printer_ = memory.get();
            run_.pc().SetPrinter(std::move(memory));
        } else {
            run_.pc().SetPrinter(std::make_unique<OfflinePrinter>());
        }
        run_.pc().SetScreenPrintService(std::make_unique<KeptScreenCopy>(copies_));
        run_.RunAll();
    }

    const Pc& pc() const { return run_.pc(); }
    std::string Shot(const std::string& name) const { return run_.Shot(name); }
    std::string ShotRow(const std::string& name, int row) const { return run_.ShotRow(name, row); }
    std::string Printed() const { return printer_ ? printer_->output : std::string(); }
    const std::vector<std::vector<std::uint8_t>>& copies() const { return copies_; }
    const std::vector<std::uint8_t>& pixels() const { return run_.pc().frame().pixels(); }
    int width() const { return run_.pc().frame().width(); }
    // The pixels above the status row (the row the menu line and the prompts are written on).
    std::vector<std::uint8_t> AboveStatusRow() const {
        const Program& p = run_.program();
        const int top = (p.profile.textRows - 1) * p.profile.charHeight;
        return {pixels().begin(), pixels().begin() + top * width()};
    }

  private:
    std::vector<std::vector<std::uint8_t>> copies_;
    MemoryPrinter* printer_ = nullptr;
    mutable ScriptRun run_;
};

TEST(GraphEndToEnd, ReturnDrawsAndIOnTheLinePrintsTheHeaderAndTheFunctions) {
    WholeRun r("x^2-2{DOWN}x/4{ENTER}{SHOT line}I{SHOT message}{ENTER}{SHOT back}");
    EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir , Cortes, áRea");
    EXPECT_EQ(r.Printed(), ReportHead({"X^2-2", "X/4"}) + kCrLf + kCrLf);
    EXPECT_EQ(r.ShotRow("message", 30), "Opción imprimir pantalla sólo modo CGA");
    EXPECT_EQ(r.ShotRow("back", 30), "Menú anterior, Imprimir , Cortes, áRea");
}

TEST(GraphEndToEnd, EscDuringTheTraceAsksAndOnlyCOrMGoOn) {
    WholeRun r("x^2-2{ENTER}{POLLS 100}{ESC}{SHOT prompt}X{ESC}{SHOT still}c{SHOT line}");
    const std::string prompt = r.ShotRow("prompt", 30);
    EXPECT_EQ(prompt.substr(0, 2), "f(");
    EXPECT_EQ(From(prompt, 66), "|Continúa Menú");
    EXPECT_EQ(r.ShotRow("prompt", 1), "X^2-2") << "the function being traced";
    EXPECT_EQ(r.ShotRow("still", 30), prompt);
    EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir, otras Opciones");
    EXPECT_EQ(r.ShotRow("line", 1), "") << "the text is erased when the function is finished";
}

struct ResumeCase {
    const char* name;
    Adapter adapter;
    const char* letter;
    int polls;  // a poll in the second function's trace
};

class ResumeFromTheMenu : public ::testing::TestWithParam<ResumeCase> {};

// ESC, then M, then ESC on the menu screen: the plot goes on where it stopped, joined to the
// last point, and ends as the same picture as a plot that was never interrupted.
TEST_P(ResumeFromTheMenu, EndsWithThePictureOfAnUninterruptedPlot) {
    const ResumeCase& c = GetParam();
    const std::string functions = "x^2-2{DOWN}1/x{DOWN}x/4{ENTER}";
    WholeRun whole(functions + "{SHOT line}", c.adapter, c.letter);
    WholeRun resumed(functions + "{POLLS " + std::to_string(c.polls) +
                         "}{ESC}{SHOT prompt}M{SHOT menu}{ESC}{SHOT line}",
                     c.adapter, c.letter);
    EXPECT_EQ(resumed.ShotRow("prompt", 1), "1/X") << "interrupted in the second function";
    EXPECT_NE(resumed.Shot("menu").find("PANTALLA MENU"), std::string::npos);
    EXPECT_EQ(resumed.Shot("line"), whole.Shot("line"));
    EXPECT_TRUE(resumed.pixels() == whole.pixels());
}

// Edits made on the menu screen before ESC are dropped, whatever the menu made of them: a
// function typed into another field and left (which checks it by compiling it) does not take
// the place of the function whose trace goes on.
TEST(ResumeFromTheMenu, AfterAnotherFieldWasEditedGoesOnWithTheInterruptedFunction) {
    const std::string functions = "x^2-2{DOWN}1/x{DOWN}x/4{ENTER}";
    WholeRun whole(functions + "{SHOT line}");
    WholeRun resumed(functions + "{POLLS 700}{ESC}M{DOWN}{DOWN}{END}+3{DOWN}{UP}{ESC}{SHOT line}");
    EXPECT_EQ(resumed.Shot("line"), whole.Shot("line"));
    EXPECT_TRUE(resumed.pixels() == whole.pixels());
}

INSTANTIATE_TEST_SUITE_P(Modes, ResumeFromTheMenu,
                         ::testing::Values(ResumeCase{"vga", Adapter::Vga, "", 700},
                                           ResumeCase{"ega", Adapter::Ega, "", 700},
                                           ResumeCase{"cga320", Adapter::Cga, "", 400},
                                           ResumeCase{"cga640", Adapter::Cga, "2", 700}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without saved strips the graph that comes back is redrawn from the column tables: each curve in
// its own colour, the finished one to 620 - step, the interrupted one up to where it stopped; the
// trace then goes on from there. The redraw misses the first step of every curve and the last
// step of the finished ones, so the end picture lacks exactly those pixels.
TEST(GraphEndToEnd, ResumingARedrawnGraphJoinsTheTraceToTheLastPoint) {
    const std::string functions = "x/4{DOWN}x/2{ENTER}";
    const std::string interrupted = functions + "{POLLS 800}{ESC}{SHOT prompt}M{ESC}{SHOT line}";
    WholeRun whole(functions + "{SHOT line}");
    WholeRun letterM(interrupted, Adapter::Vga, "M");
    WholeRun lowMemory(interrupted, Adapter::Vga, "", true);
    EXPECT_EQ(letterM.ShotRow("prompt", 1), "X/2") << "interrupted in the second function";
    EXPECT_TRUE(letterM.pixels() == lowMemory.pixels());
    EXPECT_EQ(letterM.ShotRow("line", 30), "Menú anterior, Imprimir , Cortes, áRea");
    const int w = whole.width();
    std::vector<std::pair<int, int>> differing;
    for (std::size_t i = 0; i < whole.pixels().size(); ++i)
        if (whole.pixels()[i] != letterM.pixels()[i])
            differing.emplace_back(static_cast<int>(i) % w, static_cast<int>(i) / w);
    // x/4 from (20, 330) to (620, 150), x/2 from (20, 420) on.
    const std::vector<std::pair<int, int>> missing = {{620, 150}, {20, 330}, {20, 420}};
    EXPECT_EQ(differing, missing);
}

// In redraw mode every return to the line redraws: ESC in the option box brings back the axes
// and the curve without its first and last step.
TEST(GraphEndToEnd, LetterMRedrawsAtEveryReturnToTheLine) {
    WholeRun live("x/4{ENTER}O{ESC}{SHOT line}");
    WholeRun redrawn("x/4{ENTER}O{ESC}{SHOT line}", Adapter::Vga, "M");
    EXPECT_EQ(redrawn.ShotRow("line", 1), "") << "the option box is gone";
    EXPECT_EQ(redrawn.ShotRow("line", 30), "Menú anterior, Imprimir, otras Opciones");
    auto curvePixelsInColumn = [](const WholeRun& r, int x) {
        int n = 0;
        for (int y = 0; y < 464; ++y) n += r.pc().frame().Pixel(x, y) == 9;
        return n;
    };
    EXPECT_GT(curvePixelsInColumn(live, 20), 0);
    EXPECT_GT(curvePixelsInColumn(live, 620), 0);
    EXPECT_EQ(curvePixelsInColumn(redrawn, 20), 0);
    EXPECT_EQ(curvePixelsInColumn(redrawn, 620), 0);
    EXPECT_GT(curvePixelsInColumn(redrawn, 21), 0);
    EXPECT_GT(curvePixelsInColumn(redrawn, 619), 0);
}

TEST(GraphEndToEnd, APrinterThatDoesNotRespondIsReportedOverTheMenuThenTheGraphComesBack) {
    WholeRun before("x^2-2{ENTER}{SHOT line}");
    WholeRun r("x^2-2{ENTER}I{SHOT failure}{ENTER}{SHOT line}", Adapter::Vga, "", false, false);
    EXPECT_NE(r.ShotRow("failure", 3).find("PANTALLA MENU"), std::string::npos);
    EXPECT_EQ(From(r.ShotRow("failure", 11), 37).substr(0, 8), "STOP !!!");
    EXPECT_EQ(From(r.ShotRow("failure", 13), 28).substr(0, 24), "LA IMPRESORA NO FUNCIONA");
    EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir, otras Opciones");
    EXPECT_TRUE(r.AboveStatusRow() == before.AboveStatusRow());
}

TEST(GraphEndToEnd, CgaAsksBeforeTheScreenCopyAndPrintsTheGraphScreen) {
    WholeRun before("x^2-2{ENTER}{SHOT line}", Adapter::Cga);
    WholeRun yes("x^2-2{ENTER}I{SHOT box}S{SHOT line}", Adapter::Cga);
    EXPECT_EQ(From(yes.ShotRow("box", 9), 28).substr(0, 27), "IMPRESION DE LA GRAFICA !!!");
    // Both lines of the warning are on the screen, each at its own column.
    EXPECT_EQ(From(yes.ShotRow("box", 11), 8)
                  .rfind("Copia de Pantalla en papel. Dicho proceso NO puede interrumpirse.", 0),
              0u);
    EXPECT_EQ(From(yes.ShotRow("box", 12), 11)
                  .rfind("Si desea continuar, asegúrese de que está instalado GRAPHICS.", 0),
              0u);
    EXPECT_NE(yes.ShotRow("box", 15).find("║ Sí ║"), std::string::npos);
    const std::string printed = yes.Printed();
    EXPECT_NE(printed.find("\r\n\r\nValor Unidad eje X: 1          Valor Unidad eje Y: 1 \r\n"
                           "\r\n\r\n"),
              std::string::npos);
    ASSERT_EQ(yes.copies().size(), 1u);
    // The copy is the graph as it stands under the line, without the line.
    EXPECT_TRUE(std::equal(before.pixels().begin(), before.pixels().begin() + 320 * 192,
                           yes.copies()[0].begin()));
    EXPECT_EQ(yes.ShotRow("line", 25), "Menú anterior, Imprimir, otras Opciones");
    EXPECT_TRUE(yes.AboveStatusRow() == before.AboveStatusRow());

    WholeRun no("x^2-2{ENTER}I{ESC}{SHOT line}", Adapter::Cga);
    EXPECT_TRUE(no.copies().empty());
    EXPECT_EQ(no.Printed().find("Valor Unidad"), std::string::npos);
    EXPECT_TRUE(no.AboveStatusRow() == before.AboveStatusRow());

    // The letter N switches the screen copy off: no question, no units, no copy.
    WholeRun off("x^2-2{ENTER}I{SHOT line}", Adapter::Cga, "N");
    EXPECT_TRUE(off.copies().empty());
    EXPECT_EQ(off.Printed(), ReportHead({"X^2-2"}) + kCrLf + kCrLf);
    EXPECT_EQ(off.ShotRow("line", 25), "Menú anterior, Imprimir, otras Opciones");
}

struct HelpCase {
    const char* functions;
    const char* page;
};

class HelpFromTheLine : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpFromTheLine, ShowsThePageForTheNumberOfFunctionsAndBringsTheGraphBack) {
    const std::string functions = GetParam().functions;
    WholeRun before(functions + "{SHOT line}");
    WholeRun r(functions + "{F1}{SHOT help}{ESC}{SHOT line}");
    EXPECT_NE(r.ShotRow("help", 1).find(std::string("AYUDA ") + GetParam().page),
              std::string::npos);
    EXPECT_EQ(r.Shot("line"), before.Shot("line"));
    EXPECT_TRUE(r.pixels() == before.pixels());
}

INSTANTIATE_TEST_SUITE_P(Counts, HelpFromTheLine,
                         ::testing::Values(HelpCase{"x{ENTER}", "6"},
                                           HelpCase{"x{DOWN}x/2{ENTER}", "7"},
                                           HelpCase{"x{DOWN}x/2{DOWN}x/3{ENTER}", "8"}));

TEST(GraphEndToEnd, MLeavesTheLineAndEscOnTheMenuReopensIt) {
    WholeRun r("x^2-2{ENTER}{ESC}{SHOT ignored}M{SHOT menu}{ESC}{SHOT line}");
    EXPECT_EQ(r.ShotRow("ignored", 30), "Menú anterior, Imprimir, otras Opciones");
    EXPECT_NE(r.Shot("menu").find("F(x) = X^2-2"), std::string::npos);
    EXPECT_EQ(r.ShotRow("line", 30), "Menú anterior, Imprimir, otras Opciones");
}

}  // namespace
}  // namespace curvarium
