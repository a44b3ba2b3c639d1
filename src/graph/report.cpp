#include "graph/report.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/failure_trap.h"
#include "core/program.h"
#include "core/scoped_setting.h"
#include "graph/audio_play.h"
#include "graph/graph_save.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "platform/pc/cp437.h"
#include "ui/graphics_mode.h"
#include "ui/key_prompts.h"
#include "ui/menu_screen.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

// Printer control codes (ESC/P).
constexpr char kEsc = 27;
constexpr char kShiftOut = 14;  // at the start of a line: that line in double width
constexpr char kTab = 9;        // to the next horizontal tab stop
constexpr std::string_view kLineEnd = "\r\n";

// BASIC print zones: 14 columns wide, starting at columns 1, 15, 29, ...
constexpr std::size_t kPrintZone = 14;

// Sends the report to the printer port. A printer that does not respond goes through the
// failure trap, the user is told and the graph comes back; after that nothing more is sent and
// the report is abandoned.
class ReportWriter {
  public:
    explicit ReportWriter(Program& program) : program_(program) {}
    // However the report ends, the job is complete: a printer that makes a document finishes
    // it now, so that it can be opened at once.
    ~ReportWriter() {
        if (!ended_) program_.pc.EndPrintJob();
    }
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    bool failed() const { return failed_; }

    // Sends bytes as they are (code page 437 text and control codes).
    void Send(std::string_view bytes) {
        if (failed_) return;
        if (!Printed([&] { return program_.pc.PrinterWrite(bytes); })) Fail();
    }
    void Line(std::string_view bytes = {}) { Send(std::string(bytes) + std::string(kLineEnd)); }
    void EmptyLines(int count) {
        for (int i = 0; i < count; ++i) Line();
    }
    // The whole report has been sent: a printer that hands its documents on to a print system
    // does it now, and a job that does not get through is a printer that does not respond.
    void EndJob() {
        ended_ = true;
        if (failed_) return;
        if (!Printed([&] { return program_.pc.EndPrintJob(); })) Fail();
    }

  private:
    // One step at the printer under the printing guard, which covers that step and the trap's
    // decision on it: the rest of the report (its graphics-mode switches, the failure box) runs
    // under the status it found.
    template <typename Step>
    bool Printed(Step step) {
        const ScopedSetting printing(program_.evalStatus, status::kPrintingGuard);
        if (step()) return true;
        decision_ = FailureTrap(program_);
        return false;
    }
    void Fail() {
        failed_ = true;
        if (decision_ == TrapDecision::PrinterFailure) PrinterFailure(program_);
    }

    Program& program_;
    bool failed_ = false;
    bool ended_ = false;
    TrapDecision decision_ = TrapDecision::NotDefined;
};

std::string Text(std::string_view utf8) {
    return Cp437(utf8);
}

// The line of one isolated discontinuity at column k, or nothing.
std::string DiscontinuityLine(Program& program, int slot, int k) {
    const int step = program.profile.pixelStep;
    const auto& flags = program.columns.flags;
    ResultLists& results = program.results;
    const std::string x = Text("x = ") + FormatNumber(results.x(k)) + kTab;
    const LimitKind kind = results.limitKind(k);
    if (flags.at(slot, k) == 'N') {
        if (kind == LimitKind::InfiniteLimit) return x + Text("lim = ±∞");
        if (flags.at(slot, k - step) != 'N' && flags.at(slot, k + step) != 'N')
            return x + Text("lim = ") + FormatNumber(results.y(k));
        return {};
    }
    if (kind == LimitKind::PossibleInfinite) return x + Text("Posible discontinuidad ±∞");
    return {};
}

void PrintList(Program& program, ReportWriter& out, const StudyReportList& rule) {
    ClearPromptLines(program);
    std::string header = std::string(1, kShiftOut) + Text(rule.header);
    if (rule.mark == 'G') header += FormatNumber(program.study.studyNumber);
    out.Line(header);
    out.Line();

    const int step = program.profile.pixelStep;
    const int slot = program.study.activeSlots[1];
    ResultLists& results = program.results;
    for (int k = kFirstColumn + step; k <= kLastColumn - step && !out.failed(); k += step) {
        // Only the points the last study found; a column it did not walk lists nothing.
        if (!results.pointAt(k)) continue;
        if (rule.mark == 'N') {
            std::string line = DiscontinuityLine(program, slot, k);
            if (!line.empty()) out.Line(line);
            continue;
        }
        if (program.columns.flags.at(slot, k) != rule.mark) continue;
        std::string line = Text("x = ") + FormatNumber(results.x(k));
        if (rule.withY) line += kTab + Text("y = ") + FormatNumber(results.y(k));
        out.Line(line);
    }
    out.EmptyLines(2);
    out.Send(Text("Error: δx = ±") + FormatNumber(program.study.errorBoundX) + Text("     δy = ±") +
             FormatNumber(RoundForDisplay(program.study.errorBoundY)));
}

// Blanks from the end of text up to the start of the next print zone.
std::string ToNextPrintZone(const std::string& text) {
    const std::size_t next = (text.size() / kPrintZone + 1) * kPrintZone;
    return text + std::string(next - text.size(), ' ');
}

// Asks for the screen copy over the menu screen and, when the user agrees, prints the units
// and has the print-screen service copy the graph. copy holds the whole screen meanwhile.
void ScreenCopy(Program& program, ReportWriter& out, std::optional<ImageBuffer>& copy, int words) {
    Pc& pc = program.pc;
    copy = pc.AllocateImageBuffer(words, MemoryUse::Other);
    const bool saved =
        copy && pc.SaveRect(0, 0, pc.frame().width() - 1, pc.frame().height() - 1, *copy);

    // The box's texts, drawn on the screen and handed to the key wait's description alike.
    static constexpr const char* kTitle = "IMPRESION DE LA GRAFICA !!!";
    static constexpr const char* kFirstLine =
        "Copia de Pantalla en papel. Dicho proceso NO puede interrumpirse.";
    static constexpr const char* kSecondLine =
        "Si desea continuar, asegúrese de que está instalado GRAPHICS.";
    DrawMenuScreen(program);
    DrawBox(program, 5, 7, 70, 11);
    pc.SetColour(20, 3);
    PrintAt(program, 9, 28, kTitle);
    pc.SetColour(0, 3);
    PrintAt(program, 11, 8, kFirstLine);
    PrintAt(program, 12, 11, kSecondLine);
    DrawYesNoChoice(program);
    PromptScreen(program, kTitle, {});
    PromptBox(program, std::string(kFirstLine) + " " + kSecondLine, {});
    if (!ReadYesNo(program)) {
        SetGraphicsMode(program);
        RestoreGraph(program);
        return;
    }
    out.EmptyLines(2);
    std::string units =
        ToNextPrintZone(Text("Valor Unidad eje X:") + FormatNumber(program.params.xUnit)) +
        Text("   Valor Unidad eje Y:") + FormatNumber(program.params.yUnit);
    out.Line(units);
    out.EmptyLines(2);
    if (out.failed()) return;
    SetGraphicsMode(program);
    if (saved) {
        pc.PutRect(0, 0, *copy, PutMode::Replace);
    } else {
        RestoreGraph(program);
    }
    pc.PrintScreen();
}

}  // namespace

const StudyReportList* ListOfLastStudy(const Program& program) {
    const StudyState& study = program.study;
    if (study.studyOption.size() == 1)
        if (const OneFunctionStudy* last = program.studies.Find(study.studyOption.front()))
            return last->report;
    if (program.plot.plottedCount == 2 && study.studyCommand == "C")
        return program.studies.intersectionReport;
    return nullptr;
}

void PrintPrompt(Program& program) {
    StudyState& study = program.study;
    const int column = program.profile.promptColumn;
    if (study.showErrorBounds == 1) {
        std::string bounds = "\x7f" + Text("x= ±") + FormatNumber(study.errorBoundX) + "\x7f" +
                             Text("y= ±") + FormatNumber(RoundForDisplay(study.errorBoundY));
        PrintOnStatusRow(program, 1, bounds);
    }
    PrintOnStatusRow(program, column, Text(":Menú Imprimir"));
    for (;;) {
        PromptScreen(program, StudyScreenName(program),
                     {CharKey('M', "Menú"), CharKey('I', "Imprimir")});
        const Key key = program.pc.ReadKey();
        if (IsListenKey(program, key)) {
            ListenToGraph(program);
            continue;
        }
        if (key.extended) continue;
        const std::uint8_t c = key.Upper();
        if (c == 'M' || c == ch::kEsc) break;
        if (c == 'I') {
            PrintOnStatusRow(program, column, std::string(14, ' '));
            PrintReport(program);
            break;
        }
    }
    study.studyOutcome = StudyOutcome::kBackToMenu;
    PrintOnStatusRow(program, column, std::string(14, ' '));
}

namespace {

// What a print queue shows for the report: the program and the functions it lists.
std::string JobTitle(const Program& program) {
    std::string title = "CURVARIUM";
    const char* separator = " — ";
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const std::string& text = program.params.fieldText[static_cast<std::size_t>(slot)];
        if (text.empty()) continue;
        title += separator + Utf8FromCp437(text);
        separator = ", ";
    }
    return title;
}

// The axes for the heading a document printer puts over the report's sheets.
std::string JobAxes(const Program& program) {
    const PlotParameters& p = program.params;
    return "X de " + NumberText(p.xLeft) + " a " + NumberText(p.xRight) + ", unidad " +
           NumberText(p.xUnit) + "; Y de " + NumberText(p.yLower) + " a " + NumberText(p.yUpper) +
           ", unidad " + NumberText(p.yUnit);
}

}  // namespace

void PrintReport(Program& program) {
    program.pc.SetPrintJobTitle(JobTitle(program));
    program.pc.SetPrintJobAxes(JobAxes(program));
    ReportWriter out(program);

    out.EmptyLines(2);
    out.Send(std::string{kEsc, 'D', 15, 35, 0});
    out.Line(std::string{kEsc, 'G'});
    out.Line(std::string{kEsc, 'E'});
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const std::string& text = program.params.fieldText[static_cast<std::size_t>(slot)];
        if (!text.empty()) out.Line(std::string(1, kShiftOut) + text);
    }
    out.EmptyLines(2);
    // After a printer failure the graph is back on the screen and the rest is abandoned: the
    // list would clear the prompt rows over it.
    if (out.failed()) return;
    if (const StudyReportList* rule = ListOfLastStudy(program)) PrintList(program, out, *rule);
    out.EmptyLines(2);
    if (out.failed()) return;

    if (program.options.screenPrintEnabled) {
        if (!IsSixteenColourMode(program.profile)) {
            // The second strip holds the whole screen while the confirmation box covers it.
            ScreenCopy(program, out, program.buffers.graphStrips[1], 8500);
            if (out.failed()) return;
        } else if (program.options.screenCopyInEveryMode) {
            // A buffer of its own: every strip holds part of the saved graph in these modes.
            std::optional<ImageBuffer> copy;
            const FrameBuffer& frame = program.pc.frame();
            ScreenCopy(program, out, copy,
                       ImageBuffer::WordsNeeded(frame.width(), frame.height(), 4));
            if (out.failed()) return;
        } else {
            PrintOnStatusRow(program, 1, Text("Opción imprimir pantalla sólo modo CGA"));
            WaitKey(program);
        }
    }
    out.EndJob();
}

void PrinterFailure(Program& program) {
    Pc& pc = program.pc;
    DrawMenuScreen(program);
    DrawStopBox(program, 25, 9, 32, 7, 11);
    PrintAt(program, 13, 28, "LA IMPRESORA NO FUNCIONA");
    PromptScreen(program, "PANTALLA MENU", {});
    PromptBox(program, "STOP !!! LA IMPRESORA NO FUNCIONA", {ReturnKey("Continuar")});
    pc.Beep();
    WaitKey(program);
    SetGraphicsMode(program);
    RestoreGraph(program);
}

}  // namespace curvarium
