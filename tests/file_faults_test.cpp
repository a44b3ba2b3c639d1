// Every file the program makes, with each of its writes and its close failing in turn (EIO,
// ENOSPC, EFBIG), in the manner of SQLite's I/O-error tests: each time the program says what
// happened with the file's full path and the system's reason, counts nothing as done, leaves no
// partial file, and goes on working (the next print, made without a fault, is whole).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "file_faults.h"
#include "menu_harness.h"
#include "platform/printing/printers.h"
#include "platform/shell/shell_start_file.h"
#include "scratch_folder.h"

namespace curvarium {
namespace {

namespace fs = std::filesystem;
using testing::FileFaultPlan;
using testing::kThroughTitles;
using testing::ScriptRun;

constexpr int kErrors[] = {EIO, ENOSPC, EFBIG};

class FileFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::MakeScratchFolder("curvarium-faults");
        before_ = fs::current_path();
        fs::current_path(dir_);
        // No print system: nothing answers on this socket.
        setenv("CUPS_SERVER", (dir_ / "no-server.sock").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("CUPS_SERVER");
        fs::current_path(before_);
        fs::remove_all(dir_);
    }

    // Every file in the folder, each document of which must be whole: a PDF to its last line, a
    // PNG to its end chunk.
    std::vector<std::string> WholeFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.is_socket()) continue;
            const std::string name = entry.path().filename().string();
            names.push_back(name);
            if (name.ends_with(".txt")) continue;  // a byte printer's paper, appended to
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            const std::string end = name.ends_with(".png") ? std::string("IEND\xae\x42\x60\x82")
                                                           : std::string("%%EOF\n");
            EXPECT_TRUE(bytes.ends_with(end)) << name << " is cut at " << bytes.size();
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void Clear() const {
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    }

    fs::path dir_, before_;
};

struct Printed {
    std::string first;   // the screens of the first print
    std::string second;  // the screens of the second
    std::string errors;
};

// Draws x^2-2, finds its roots and prints the report twice (in CGA with the screen copy).
Printed PrintTwice(const std::string& target, Adapter adapter, const FileCalls& calls) {
    const std::string print = adapter == Adapter::Cga ? "IS{SHOT p}{ENTER}{SHOT q}{ENTER}"
                                                      : "I{SHOT p}{ENTER}{SHOT q}{ENTER}";
    std::string keys = std::string(kThroughTitles) + "x^2-2{ENTER}";
    keys += print;
    for (std::string shot : {"p", "q"})
        keys.replace(keys.find("{SHOT " + shot), 7, "{SHOT 1" + shot);
    keys += print;
    for (std::string shot : {"p", "q"})
        keys.replace(keys.find("{SHOT " + shot), 7, "{SHOT 2" + shot);
    ScriptRun run(keys, PcSettings{adapter, false});
    ConnectPrinter(run.pc(), target, false, std::nullopt, {}, calls);
    ::testing::internal::CaptureStderr();
    run.RunAll();
    Printed printed;
    printed.errors = ::testing::internal::GetCapturedStderr();
    printed.first = run.Shot("1p") + run.Shot("1q");
    printed.second = run.Shot("2p") + run.Shot("2q");
    return printed;
}

// How many writes and closes one print makes, counted on a print without faults.
int CallsOfOnePrint(const std::string& target, Adapter adapter) {
    auto count = std::make_shared<FileFaultPlan>();
    PrintTwice(target, adapter, testing::FailingFileCalls(count));
    return count->calls / 2;
}

bool SaysPrinterFails(const std::string& screens) {
    return screens.find("LA IMPRESORA NO FUNCIONA") != std::string::npos;
}

// The documents of the printers: a PDF file, the desktop's report kept in the current folder,
// and the report kept after the print system could not be reached.
TEST_F(FileFaults, EachWriteAndCloseOfADocumentFailingInTurn) {
    struct Case {
        std::string target;
        std::string firstFile;               // the file whose writes fail first
        std::string say;                     // how the standard error goes on after the reason
        std::vector<std::string> afterward;  // the whole files left after both prints
    };
    const std::string kept = (dir_ / "curvarium-informe-001.pdf").string();
    const std::vector<Case> cases = {
        {(dir_ / "informe.pdf").string(),
         (dir_ / "informe.pdf").string(),
         "; the report is kept in " + kept + "\n",
         {"curvarium-informe-001.pdf", "informe.pdf"}},
        {kDesktopPrinter, kept, "\n", {"curvarium-informe-001.pdf"}},
        {"cups:lab", kept, "", {"curvarium-informe-001.pdf"}},
    };
    for (const Case& c : cases) {
        Clear();
        const int calls = CallsOfOnePrint(c.target, Adapter::Vga);
        EXPECT_GT(calls, 2) << c.target << ": a document is more than one write";
        for (const int error : kErrors) {
            // Each call of the first print fails in turn; the second is made without a fault.
            for (int failAt = 1; failAt <= calls; ++failAt) {
                Clear();
                auto plan = std::make_shared<FileFaultPlan>();
                plan->failAt = failAt;
                plan->error = error;
                const Printed printed =
                    PrintTwice(c.target, Adapter::Vga, testing::FailingFileCalls(plan));
                const std::string where =
                    c.target + " " + std::strerror(error) + " call " + std::to_string(failAt);
                if (!plan->met() || plan->failAt > 2 * 40) {
                    EXPECT_GT(failAt, 2) << "a document is more than one write";
                    break;
                }
                // The fault fell in the first print (the calls of the second come after).
                if (plan->calls < failAt) continue;
                EXPECT_TRUE(SaysPrinterFails(printed.first)) << where;
                EXPECT_NE(printed.errors.find(c.firstFile + ": " + std::strerror(error) + c.say),
                          std::string::npos)
                    << where << ": " << printed.errors;
                EXPECT_EQ(WholeFiles(), c.afterward) << where;
                EXPECT_EQ(SaysPrinterFails(printed.second), c.target == "cups:lab") << where;
            }
        }
    }
}

// The screen copy a byte printer's report takes, written beside the printer's file.
TEST_F(FileFaults, EachWriteAndCloseOfAScreenCopyFailingInTurn) {
    const std::string copy = (dir_ / "curvarium-screen-001.png").string();
    const std::string printer = (dir_ / "printer.txt").string();
    const int calls = CallsOfOnePrint(printer, Adapter::Cga);
    EXPECT_GT(calls, 1);
    for (const int error : kErrors) {
        for (int failAt = 1; failAt <= calls; ++failAt) {
            Clear();
            auto plan = std::make_shared<FileFaultPlan>();
            plan->failAt = failAt;
            plan->error = error;
            const Printed printed =
                PrintTwice(printer, Adapter::Cga, testing::FailingFileCalls(plan));
            const std::string where =
                std::string(std::strerror(error)) + " call " + std::to_string(failAt);
            EXPECT_EQ(printed.errors, "curvarium: cannot write the screen copy " + copy + ": " +
                                          std::strerror(error) + "\n")
                << where;
            // The second report's copy takes the number the cut one did not keep.
            EXPECT_EQ(WholeFiles(),
                      (std::vector<std::string>{"curvarium-screen-001.png", "printer.txt"}))
                << where;
            EXPECT_FALSE(SaysPrinterFails(printed.second)) << where;
        }
    }
}

// The service says it did not copy the screen when the copy's file could not be written.
TEST_F(FileFaults, AScreenCopyThatCannotBeWrittenIsNotPrinted) {
    Pc pc;
    ASSERT_TRUE(pc.SetGraphicsMode(mode::kCga320));
    auto plan = std::make_shared<FileFaultPlan>();
    plan->failAt = 1;
    PngScreenPrinter failing((dir_ / "copia").string(), testing::FailingFileCalls(plan));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(failing.PrintScreen(pc));
    ::testing::internal::GetCapturedStderr();
    PngScreenPrinter printer((dir_ / "copia").string());
    EXPECT_TRUE(printer.PrintScreen(pc));
    EXPECT_EQ(WholeFiles(), std::vector<std::string>{"copia-001.png"});
    // A text screen has no picture to copy.
    pc.SetTextMode();
    EXPECT_FALSE(printer.PrintScreen(pc));
    EXPECT_EQ(WholeFiles(), std::vector<std::string>{"copia-001.png"});
}

// The shell's start file: without it the shell starts as it is, and the standard error says why.
TEST_F(FileFaults, EachWriteAndCloseOfTheShellsStartFileFailingInTurn) {
    setenv("TMPDIR", dir_.c_str(), 1);
    for (const int error : kErrors) {
        for (int failAt = 1;; ++failAt) {
            auto plan = std::make_shared<FileFaultPlan>();
            plan->failAt = failAt;
            plan->error = error;
            ::testing::internal::CaptureStderr();
            {
                const ShellStartFile start("/bin/sh", testing::FailingFileCalls(plan));
                const std::string errors = ::testing::internal::GetCapturedStderr();
                if (!plan->met()) {
                    EXPECT_EQ(errors, "");
                    EXPECT_FALSE(start.environment().empty());
                    break;
                }
                EXPECT_NE(errors.find(std::string("curvarium: cannot write the shell's start "
                                                  "file ") +
                                      dir_.string() + "/curvarium-shell-"),
                          std::string::npos)
                    << errors;
                EXPECT_NE(errors.find(std::strerror(error)), std::string::npos) << errors;
                EXPECT_TRUE(start.environment().empty());
                EXPECT_TRUE(start.arguments().empty());
                EXPECT_TRUE(fs::is_empty(dir_)) << failAt;
            }
        }
    }
    unsetenv("TMPDIR");
}

}  // namespace
}  // namespace curvarium
