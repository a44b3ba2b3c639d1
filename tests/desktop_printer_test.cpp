// The desktop's printers as a user meets them: a job that does not get through to the print
// system ends in the printer failure with the report kept beside the user, the desktop printer
// without a print system keeps each report as a numbered PDF, and every printer that fails says
// on the standard error which printer and why.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "menu_harness.h"
#include "platform/printing/printers.h"

namespace curvarium {
namespace {

using testing::kThroughTitles;
using testing::ScriptRun;

// Draws x^2-2, finds its roots and prints the report from the prompt. A printer that cannot
// be written fails at once ({SHOT report}); a job that does not get through, after the key that
// the word about the screen copy waits for ({SHOT after}).
constexpr const char* kPrintRoots =
    "x^2-2{ENTER}O3CCI{SHOT report}{ENTER}{SHOT after}{ENTER}{SHOT back}";

// Takes every byte, then does not get the finished job through.
class RefusedAtTheEnd : public PrinterPort {
  public:
    bool Write(std::string_view) override { return true; }
    bool EndJob() override {
        ++ends;
        return false;
    }
    void SetJobTitle(const std::string& utf8) override { title = utf8; }
    int ends = 0;
    std::string title;
};

TEST(DocumentPrinter, AJobRefusedAtItsEndIsAPrinterThatDoesNotRespond) {
    ScriptRun run(std::string(kThroughTitles) + kPrintRoots);
    auto port = std::make_unique<RefusedAtTheEnd>();
    RefusedAtTheEnd* printer = port.get();
    run.pc().SetPrinter(std::move(port));
    run.RunAll();
    EXPECT_NE(run.Shot("after").find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    EXPECT_NE(run.ShotRow("back", run.program().profile.textRows).find("Menú anterior"),
              std::string::npos)
        << "the graph and its menu come back";
    EXPECT_EQ(printer->ends, 1) << "the job is ended once";
    EXPECT_EQ(printer->title, "CURVARIUM — X^2-2");
    EXPECT_EQ(run.program().evalStatus, status::kOk);
}

class DesktopPrinter : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("curvarium-desktop-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        before_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        // A print server that is not there: nothing answers on this socket.
        setenv("CUPS_SERVER", (dir_ / "no-server.sock").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("CUPS_SERVER");
        std::filesystem::current_path(before_);
        std::filesystem::remove_all(dir_);
    }

    struct Outcome {
        std::string after;  // the screens after the I
        std::string errors;
        std::vector<std::string> notes;
    };
    Outcome PrintTo(const std::string& target) {
        ScriptRun run(std::string(kThroughTitles) + kPrintRoots);
        Outcome outcome;
        ConnectPrinter(run.pc(), target, false, std::nullopt,
                       [&outcome](const std::string& note) { outcome.notes.push_back(note); });
        ::testing::internal::CaptureStderr();
        run.RunAll();
        outcome.errors = ::testing::internal::GetCapturedStderr();
        outcome.after = run.Shot("report") + run.Shot("after");
        return outcome;
    }
    static bool HoldsReport(const std::filesystem::path& pdf) {
        std::ifstream in(pdf, std::ios::binary);
        std::string head(5, '\0');
        in.read(head.data(), 5);
        return head == "%PDF-" && std::filesystem::file_size(pdf) > 1000;
    }

    std::filesystem::path dir_;
    std::filesystem::path before_;
};

TEST_F(DesktopPrinter, WithoutAPrintSystemEachReportIsANumberedPdfHereAndTheTitleSaysWhere) {
    std::ofstream(dir_ / "curvarium-informe-001.pdf") << "the user's own file";
    const Outcome outcome = PrintTo(kDesktopPrinter);
    EXPECT_EQ(outcome.after.find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    EXPECT_EQ(outcome.errors, "");
    const std::filesystem::path kept = dir_ / "curvarium-informe-002.pdf";
    EXPECT_TRUE(HoldsReport(kept));
    ASSERT_EQ(outcome.notes.size(), 1u);
    EXPECT_EQ(outcome.notes[0], "informe guardado en " + kept.string());
    std::ifstream first(dir_ / "curvarium-informe-001.pdf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "the user's own file");
}

TEST_F(DesktopPrinter, APrintSystemThatIsNotThereFailsSaysWhyAndKeepsTheReport) {
    const Outcome outcome = PrintTo("cups:lab");
    EXPECT_NE(outcome.after.find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    const std::filesystem::path kept = dir_ / "curvarium-informe-001.pdf";
    EXPECT_TRUE(HoldsReport(kept));
    EXPECT_EQ(outcome.errors, "curvarium: printer cups:lab: cannot reach the print server " +
                                  (dir_ / "no-server.sock").string() + "; the report is kept in " +
                                  kept.string() + "\n");
    ASSERT_EQ(outcome.notes.size(), 1u);
    EXPECT_EQ(outcome.notes[0], "informe guardado en " + kept.string());
}

TEST_F(DesktopPrinter, ATargetThatCannotBeWrittenSaysWhichAndWhyOnce) {
    std::ofstream(dir_ / "file") << "not a folder";
    struct Case {
        std::string target;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {(dir_ / "no-such-folder" / "printer.txt").string(), "No such file or directory"},
        {(dir_ / "no-such-folder" / "informe.pdf").string(), "No such file or directory"},
        {(dir_ / "file" / "informe.pdf").string(), "Not a directory"},
        {dir_.string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = PrintTo(c.target);
        EXPECT_NE(outcome.after.find("LA IMPRESORA NO FUNCIONA"), std::string::npos) << c.target;
        EXPECT_EQ(outcome.errors, "curvarium: printer " + c.target + ": " + c.reason + "\n");
        EXPECT_TRUE(outcome.notes.empty()) << c.target;
    }
}

}  // namespace
}  // namespace curvarium
