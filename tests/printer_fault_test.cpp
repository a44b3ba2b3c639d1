// A printer that stops answering at any byte of a report: the failure is shown, the graph comes
// back, nothing after the fault is sent, and the texts on the menu are as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "menu_harness.h"
#include "platform/printing/printers.h"
#include "scratch_folder.h"

namespace curvarium {
namespace {

using testing::kThroughTitles;
using testing::ScriptRun;

class KeptCopy : public ScreenPrintService {
  public:
    bool PrintScreen(const Pc&) override { return true; }
};

struct Printed {
    std::string bytes;
    std::string shots;  // every shot after the I, one after the other
    std::string back;   // the status row at the end
    std::string functionText;
};

// Draws x^2-2, finds its two roots, prints the report from the prompt and answers what follows;
// the printer fails once it has taken failAt bytes (never when failAt is empty).
Printed PrintRoots(Adapter adapter, std::optional<std::uint64_t> failAt) {
    const std::string keys =
        std::string(kThroughTitles) +
        "x^2-2{ENTER}O3CCI{SHOT k1}S{SHOT k2}{ENTER}{SHOT k3}{ENTER}{SHOT back}";
    ScriptRun run(keys, PcSettings{adapter, false});
    auto memory = std::make_unique<MemoryPrinter>();
    MemoryPrinter* paper = memory.get();
    if (failAt)
        run.pc().SetPrinter(std::make_unique<FailingPrinter>(std::move(memory), *failAt));
    else
        run.pc().SetPrinter(std::move(memory));
    run.pc().SetScreenPrintService(std::make_unique<KeptCopy>());
    run.RunAll();
    const int statusRow = run.program().profile.textRows;
    return {paper->output, run.Shot("k1") + run.Shot("k2") + run.Shot("k3"),
            run.ShotRow("back", statusRow), run.program().params.fieldText[7]};
}

// The printer behind it failing is a fault too, before the byte it was told to fail at.
TEST(FailingPrinter, AFaultOfThePrinterBehindItIsAFault) {
    FailingPrinter printer(std::make_unique<OfflinePrinter>(), 100);
    EXPECT_FALSE(printer.Write("abc"));
    EXPECT_EQ(printer.LastOutcome().kind, PrintOutcome::Kind::kFailed);
}

// Every byte up to the one it fails at is taken, the last of them too.
TEST(FailingPrinter, TakesEveryByteBeforeTheFault) {
    auto memory = std::make_unique<MemoryPrinter>();
    MemoryPrinter* paper = memory.get();
    FailingPrinter printer(std::move(memory), 5);
    EXPECT_TRUE(printer.Write("abc"));
    EXPECT_TRUE(printer.Write("de"));
    EXPECT_FALSE(printer.Write("f"));
    EXPECT_EQ(paper->output, "abcde");

    memory = std::make_unique<MemoryPrinter>();
    paper = memory.get();
    FailingPrinter shorter(std::move(memory), 4);
    EXPECT_FALSE(shorter.Write("abcde"));
    EXPECT_EQ(paper->output, "abcd");
}

// The byte printer tells a job as sent only when its bytes reached the file: not a job that
// wrote nothing, nor one whose write failed.
TEST(FilePrinter, AJobIsSentOnlyWhenItsBytesReachedTheFile) {
    const std::filesystem::path dir = testing::MakeScratchFolder("curvarium-byte-printer");
    FilePrinter idle((dir / "lpt1").string());
    EXPECT_TRUE(idle.EndJob());
    EXPECT_EQ(idle.LastOutcome().kind, PrintOutcome::Kind::kNone);

    FilePrinter lost((dir / "no-such-folder" / "lpt1").string());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(lost.Write("abc"));
    ::testing::internal::GetCapturedStderr();
    lost.EndJob();
    EXPECT_EQ(lost.LastOutcome().kind, PrintOutcome::Kind::kFailed);

    FilePrinter printed((dir / "lpt1").string());
    EXPECT_TRUE(printed.Write("abc"));
    EXPECT_TRUE(printed.EndJob());
    EXPECT_EQ(printed.LastOutcome().kind, PrintOutcome::Kind::kSent);
    std::filesystem::remove_all(dir);
}

class PrinterFailsAtEveryByte : public ::testing::TestWithParam<Adapter> {};

TEST_P(PrinterFailsAtEveryByte, TheFailureIsShownTheGraphComesBackAndNothingMoreIsSent) {
    const Printed whole = PrintRoots(GetParam(), std::nullopt);
    ASSERT_GT(whole.bytes.size(), 80u) << "the report holds the list of roots";
    EXPECT_EQ(whole.shots.find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    for (std::size_t n = 0; n < whole.bytes.size(); ++n) {
        const Printed cut = PrintRoots(GetParam(), n);
        EXPECT_EQ(cut.bytes, whole.bytes.substr(0, n)) << "failing at byte " << n;
        EXPECT_NE(cut.shots.find("LA IMPRESORA NO FUNCIONA"), std::string::npos) << n;
        EXPECT_EQ(cut.back, whole.back) << n;
        EXPECT_EQ(cut.functionText, "X^2-2") << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PrinterFailsAtEveryByte,
                         ::testing::Values(Adapter::Vga, Adapter::Cga), [](const auto& info) {
                             return std::string(info.param == Adapter::Vga ? "Vga" : "Cga");
                         });

}  // namespace
}  // namespace curvarium
