// The desktop's printers as a user meets them: a job that does not get through to the print
// system ends in the printer failure with the report kept beside the user, the desktop printer
// without a print system keeps each report as a numbered PDF, and every printer that fails says
// on the standard error which printer and why.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "menu_harness.h"
#include "platform/printing/printers.h"
#include "process_support.h"
#include "scratch_folder.h"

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
        dir_ = testing::MakeScratchFolder("curvarium-desktop");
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
        std::vector<PrintOutcome> told;  // what the host was told at each job's end
    };
    Outcome PrintTo(const std::string& target) {
        ScriptRun run(std::string(kThroughTitles) + kPrintRoots);
        Outcome outcome;
        ConnectPrinter(run.pc(), target, false, std::nullopt,
                       [&outcome](const PrintOutcome& told) { outcome.told.push_back(told); });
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
    ASSERT_EQ(outcome.told.size(), 1u);
    EXPECT_EQ(outcome.told[0].kind, PrintOutcome::Kind::kSaved);
    EXPECT_EQ(outcome.told[0].destination, kept.string());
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
    ASSERT_EQ(outcome.told.size(), 1u);
    EXPECT_EQ(outcome.told[0].kind, PrintOutcome::Kind::kFailed);
    EXPECT_EQ(outcome.told[0].keptAt, kept.string());
    EXPECT_EQ(outcome.told[0].reason,
              "cannot reach the print server " + (dir_ / "no-server.sock").string());
}

// A default destination the user set is where the report must go: without a server to reach
// it, the print fails and says so, never a quiet PDF counted as printed.
TEST_F(DesktopPrinter, ADefaultThatIsSetButCannotBeReachedIsAPrinterFailure) {
    // (libcups reads the home's lpoptions once per process: scripts/cups-test.sh tries the
    // lpoptions default, in a run of its own.)
    for (const char* setting : {"LPDEST", "PRINTER"}) {
        setenv(setting, "aula", 1);
        const Outcome outcome = PrintTo(kDesktopPrinter);
        unsetenv(setting);
        EXPECT_NE(outcome.after.find("LA IMPRESORA NO FUNCIONA"), std::string::npos) << setting;
        EXPECT_EQ(outcome.errors,
                  "curvarium: printer cups: the default destination that is set cannot be "
                  "reached: cannot reach the print server " +
                      (dir_ / "no-server.sock").string() + "; the report is kept in " +
                      (dir_ / "curvarium-informe-001.pdf").string() + "\n")
            << setting;
        ASSERT_EQ(outcome.told.size(), 1u) << setting;
        EXPECT_EQ(outcome.told[0].kind, PrintOutcome::Kind::kFailed) << setting;
        EXPECT_EQ(outcome.told[0].keptAt, (dir_ / "curvarium-informe-001.pdf").string());
        std::filesystem::remove(dir_ / "curvarium-informe-001.pdf");
    }
}

// A print server that takes the connection and never answers (a scheduler stopped with
// SIGSTOP looks so): the desktop's printer fails within its deadline instead of keeping a PDF
// as if there were no print system.
TEST_F(DesktopPrinter, AServerThatNeverAnswersIsAPrinterFailure) {
    const std::string socketPath = (dir_ / "silent.sock").string();
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 8), 0);
    setenv("CUPS_SERVER", socketPath.c_str(), 1);
    const Outcome outcome = PrintTo(kDesktopPrinter);
    close(silent);
    EXPECT_NE(outcome.after.find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    EXPECT_EQ(outcome.errors,
              "curvarium: printer cups: the print server did not answer; the "
              "report is kept in " +
                  (dir_ / "curvarium-informe-001.pdf").string() + "\n");
}

TEST_F(DesktopPrinter, ALinkPointingNowhereAtAKeptReportsNameIsPassedOver) {
    std::filesystem::create_symlink("/nonexistent", dir_ / "curvarium-informe-001.pdf");
    const Outcome outcome = PrintTo("cups:lab");
    EXPECT_NE(outcome.after.find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    EXPECT_TRUE(HoldsReport(dir_ / "curvarium-informe-002.pdf"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "curvarium-informe-001.pdf"));
}

TEST_F(DesktopPrinter, ADocumentIsNeverWrittenThroughALinkAtItsName) {
    std::ofstream(dir_ / "victim") << "the user's own file";
    std::filesystem::create_symlink(dir_ / "victim", dir_ / "informe.pdf");
    std::filesystem::create_symlink(dir_ / "made-by-link", dir_ / "informe-002.pdf");
    const Outcome outcome = PrintTo((dir_ / "informe.pdf").string());
    EXPECT_EQ(outcome.errors, "");
    EXPECT_TRUE(HoldsReport(dir_ / "informe-003.pdf"));
    std::ifstream victim(dir_ / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "the user's own file");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "made-by-link"));
    ASSERT_EQ(outcome.told.size(), 1u);
    EXPECT_EQ(outcome.told[0].kind, PrintOutcome::Kind::kSaved);
    EXPECT_EQ(outcome.told[0].destination, (dir_ / "informe-003.pdf").string());
}

// A disk that takes only the first 2,000 bytes (the file-size limit, its signal ignored): the
// document is not where it was meant to go nor kept, and no cut file poses as a report.
TEST_F(DesktopPrinter, AFullDiskIsAPrinterFailureThatLeavesNoCutDocument) {
    Outcome outcome;
    {
        const testing::FileSizeLimit limit(2000);
        ASSERT_TRUE(limit.ok());
        outcome = PrintTo((dir_ / "informe.pdf").string());
    }
    EXPECT_NE(outcome.after.find("LA IMPRESORA NO FUNCIONA"), std::string::npos);
    EXPECT_EQ(outcome.errors, "curvarium: printer " + (dir_ / "informe.pdf").string() +
                                  ": File too large; the report could not be kept in " +
                                  (dir_ / "curvarium-informe-001.pdf").string() +
                                  ": File too large\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    ASSERT_EQ(outcome.told.size(), 1u);
    EXPECT_EQ(outcome.told[0].kind, PrintOutcome::Kind::kFailed);
    EXPECT_EQ(outcome.told[0].reason, "File too large");
    EXPECT_EQ(outcome.told[0].keptAt, "");
}

TEST_F(DesktopPrinter, ATargetThatCannotBeWrittenSaysWhichAndWhyOnce) {
    std::ofstream(dir_ / "file") << "not a folder";
    struct Case {
        std::string target;
        std::string reason;
        std::string kept;  // where a document is kept instead; empty: a byte printer keeps none
    };
    const std::vector<Case> cases = {
        {(dir_ / "no-such-folder" / "printer.txt").string(), "No such file or directory", ""},
        {(dir_ / "no-such-folder" / "informe.pdf").string(), "No such file or directory",
         "curvarium-informe-001.pdf"},
        {(dir_ / "file" / "informe.pdf").string(), "Not a directory", "curvarium-informe-002.pdf"},
        {dir_.string(), "Is a directory", ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = PrintTo(c.target);
        EXPECT_NE(outcome.after.find("LA IMPRESORA NO FUNCIONA"), std::string::npos) << c.target;
        const std::string kept = c.kept.empty() ? "" : (dir_ / c.kept).string();
        EXPECT_EQ(outcome.errors, "curvarium: printer " + c.target + ": " + c.reason +
                                      (kept.empty() ? "" : "; the report is kept in " + kept) +
                                      "\n");
        ASSERT_EQ(outcome.told.size(), 1u) << c.target;
        EXPECT_EQ(outcome.told[0].kind, PrintOutcome::Kind::kFailed) << c.target;
        EXPECT_EQ(outcome.told[0].keptAt, kept) << c.target;
        if (!kept.empty()) {
            EXPECT_TRUE(HoldsReport(kept)) << c.target;
        }
    }
}

}  // namespace
}  // namespace curvarium
