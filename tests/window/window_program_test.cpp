// The window program from its arguments to its end, on a window of SDL's dummy driver: what
// stops the start is said on the standard error and in the box with its status; the printer and
// the command interpreter of the settings are the PC's; the fields of an exercise file that
// cannot be put in are listed and the first said over the picture; the fields are kept at the end.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/entry/window_fields.h"
#include "app/entry/window_program.h"
#include "keys_then_close.h"
#include "platform/printing/print_notice.h"
#include "scratch_folder.h"

namespace curvarium {
namespace {

namespace fs = std::filesystem;

constexpr const char* kThroughTitles = "{ENTER}{ENTER}{ENTER}";

// The settings the program reads, cleared around each test.
constexpr const char* kSettings[] = {"CURVARIUM_PRINTER",  "CURVARIUM_SHELL",
                                     "CURVARIUM_AUDIO",    "CURVARIUM_ADAPTER",
                                     "CURVARIUM_TRACE_MS", "CURVARIUM_SCREEN_COPY"};

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets NAME=VALUE, when there is one.
void Set(const char* assignment) {
    if (!assignment) return;
    const std::string text = assignment;
    const std::size_t equals = text.find('=');
    setenv(text.substr(0, equals).c_str(), text.substr(equals + 1).c_str(), 1);
}

struct ProgramRun {
    int status = -1;
    std::string errors;                   // the standard error
    std::vector<std::string> boxes;       // the lines shown in a box
    std::optional<SdlHostOptions> asked;  // the window as the program asked for it
    std::string noticeAtMenu;             // over the picture when the menu first waits
    std::string function;                 // the field F(x) then
};

class WindowProgramRun : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const char* name : kSettings) unsetenv(name);
        folder_ = testing::MakeScratchFolder("curvarium-program");
        setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
        // Reports kept in the current folder go here; no print system answers.
        before_ = fs::current_path();
        fs::current_path(folder_);
        setenv("CUPS_SERVER", (folder_ / "no-server.sock").c_str(), 1);
        shell_ = EnvironmentSetting("SHELL");
    }
    void TearDown() override {
        for (const char* name : kSettings) unsetenv(name);
        unsetenv("CUPS_SERVER");
        if (shell_.empty())
            unsetenv("SHELL");
        else
            setenv("SHELL", shell_.c_str(), 1);
        fs::current_path(before_);
        fs::remove_all(folder_);
    }

    // The program run with args through the title screens to the menu, where atMenu acts on the
    // PC and its window before the window is closed. windowOpens: false, the window cannot be
    // opened.
    ProgramRun Run(const std::vector<std::string>& args,
                   const std::function<void(Pc&, SdlHost&)>& atMenu = {}, bool windowOpens = true) {
        ProgramRun run;
        std::unique_ptr<KeysThenClose> host;
        WindowCalls calls;
        calls.openWindow = [&](std::string& error,
                               const SdlHostOptions& options) -> std::unique_ptr<SdlHost> {
            run.asked = options;
            if (windowOpens) return CreateSdlHost(error, options);
            error = "no display here";
            return nullptr;
        };
        calls.hostOf = [&](SdlHost& window) -> Host& {
            SdlHost* shown = &window;
            host = std::make_unique<KeysThenClose>(window, kThroughTitles, [&, shown](Pc& pc) {
                run.noticeAtMenu = shown->notice();
                if (atMenu) atMenu(pc, *shown);
            });
            return *host;
        };
        calls.showMessage = [&run](const std::string& line) { run.boxes.push_back(line); };
        ::testing::internal::CaptureStderr();
        run.status = WindowProgram(args, calls);
        run.errors = ::testing::internal::GetCapturedStderr();
        if (host) run.function = host->function;
        return run;
    }

    fs::path Kept() const { return folder_ / "state" / "curvarium" / "campos.curvarium"; }

    fs::path folder_;
    fs::path before_;
    std::string shell_;
};

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    const char* setting;  // NAME=VALUE, or nothing
    bool windowOpens;
    int status;
    std::string line;  // said on the standard error and in the box
};

class WindowProgramRefusal : public WindowProgramRun,
                             public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WindowProgramRefusal, IsSaidOnTheStandardErrorAndInTheBoxAndNothingStarts) {
    const RefusalCase& c = GetParam();
    Set(c.setting);
    const ProgramRun run = Run(c.args, {}, c.windowOpens);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, c.line + "\n");
    EXPECT_EQ(run.boxes, std::vector<std::string>{c.line});
    EXPECT_FALSE(fs::exists(Kept())) << "no run, no fields kept";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WindowProgramRefusal,
    ::testing::Values(
        RefusalCase{"unknown_option",
                    {"--bogus"},
                    nullptr,
                    true,
                    2,
                    "curvarium: unknown option --bogus (curvarium --help lists the options)"},
        RefusalCase{"unusable_setting",
                    {},
                    "CURVARIUM_AUDIO=yes",
                    true,
                    2,
                    "curvarium: CURVARIUM_AUDIO is \"yes\": it takes on or off"},
        RefusalCase{"unreadable_exercise",
                    {"--open", "nada.curvarium"},
                    nullptr,
                    true,
                    2,
                    "curvarium: cannot open nada.curvarium: No such file or directory"},
        RefusalCase{"no_window",
                    {},
                    nullptr,
                    false,
                    1,
                    "curvarium: cannot open a window: no display here"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(WindowProgramRun, AsksForTheWindowWithTheAudioGraphAsSetAndTheDesktopsClass) {
    for (const bool audio : {false, true}) {
        if (audio) setenv("CURVARIUM_AUDIO", "on", 1);
        const ProgramRun run = Run({}, {}, false);
        ASSERT_TRUE(run.asked);
        EXPECT_EQ(run.asked->audioGraph, audio);
        EXPECT_EQ(run.asked->windowClass, CURVARIUM_APP_ID);
    }
}

struct PrinterCase {
    const char* name;
    std::vector<std::string> args;
    const char* setting;   // CURVARIUM_PRINTER=..., or nothing
    const char* document;  // the file the job went to, in the test's folder
    bool kept;             // the title says where the report is kept
};

class WindowProgramPrinter : public WindowProgramRun,
                             public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(WindowProgramPrinter, TakesTheJobAndSaysHowItEnded) {
    const PrinterCase& c = GetParam();
    Set(c.setting);
    bool taken = false;
    std::string notice, title, told;
    Run(c.args, [&](Pc& pc, SdlHost& window) {
        taken = pc.PrinterWrite("HOLA\r\n\f");
        pc.EndPrintJob();
        told = PrintNotice(pc.LastPrintOutcome());
        notice = window.notice();
        title = window.windowTitle();
    });
    EXPECT_TRUE(taken) << "the printer answers";
    const fs::path document = folder_ / c.document;
    ASSERT_TRUE(fs::exists(document));
    if (document.extension() == ".pdf")
        EXPECT_EQ(Contents(document).substr(0, 5), "%PDF-");
    else
        EXPECT_EQ(Contents(document), "HOLA\r\n\f");
    EXPECT_EQ(notice, told);
    EXPECT_FALSE(told.empty());
    const std::string note = "informe guardado en " + document.string();
    if (c.kept)
        EXPECT_NE(title.find(note), std::string::npos) << title;
    else
        EXPECT_EQ(title.find("informe guardado"), std::string::npos) << title;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, WindowProgramPrinter,
    ::testing::Values(
        PrinterCase{"bytes", {}, "CURVARIUM_PRINTER=impresora.txt", "impresora.txt", false},
        PrinterCase{"pdf_named",
                    {"--printer", "informe.pdf"},
                    "CURVARIUM_PRINTER=otra.txt",
                    "informe.pdf",
                    false},
        PrinterCase{"desktop_without_print_system", {}, nullptr, "curvarium-informe-001.pdf", true},
        PrinterCase{"pdf_that_cannot_be_written",
                    {},
                    "CURVARIUM_PRINTER=nada/informe.pdf",
                    "curvarium-informe-001.pdf",
                    true}),
    [](const ::testing::TestParamInfo<PrinterCase>& info) { return std::string(info.param.name); });

// F10's interpreter is CURVARIUM_SHELL's over SHELL's, and none with NONE.
TEST_F(WindowProgramRun, TheCommandInterpreterIsTheOneSet) {
    const fs::path marker = folder_ / "ran";
    const fs::path program = folder_ / "marca";
    std::ofstream(program) << "#!/bin/sh\necho > '" << marker.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    setenv("SHELL", "/bin/true", 1);
    for (const char* setting : {program.c_str(), "NONE"}) {
        setenv("CURVARIUM_SHELL", setting, 1);
        bool started = false;
        Run({}, [&](Pc& pc, SdlHost&) { started = pc.RunCommandInterpreter(); });
        EXPECT_EQ(started, setting != std::string("NONE")) << setting;
    }
    EXPECT_TRUE(fs::exists(marker));
}

TEST_F(WindowProgramRun, AnExercisesFieldsLeftOutAreListedAndTheFirstSaidOverThePicture) {
    const fs::path exercise = folder_ / "ejercicio.curvarium";
    std::ofstream(exercise) << "F = x^2\nxleft = abc\nesto no\nyupper = zz\n";
    const ProgramRun run = Run({exercise.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.function, "X^2");
    const std::string from = "curvarium: " + exercise.string() + ": ";
    EXPECT_NE(run.errors.find(from + "línea 3: falta el signo = (NOMBRE = VALOR)\n"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(from + "xleft = abc: "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(from + "yupper = zz: "), std::string::npos) << run.errors;
    EXPECT_EQ(run.noticeAtMenu.rfind("No se pone xleft = abc: ", 0), 0u) << run.noticeAtMenu;
    EXPECT_TRUE(run.noticeAtMenu.ends_with(" (y 1 más)")) << run.noticeAtMenu;
    EXPECT_NE(Contents(Kept()).find("\nF = X^2\n"), std::string::npos) << "kept at the end";
    EXPECT_TRUE(run.boxes.empty());
}

TEST(LeftOutNotice, SaysTheFirstAndCountsTheRest) {
    EXPECT_EQ(LeftOutNotice({}), "");
    EXPECT_EQ(LeftOutNotice({"xleft = a: no es un número"}),
              "No se pone xleft = a: no es un número");
    EXPECT_EQ(LeftOutNotice({"a", "b"}), "No se pone a (y 1 más)");
    EXPECT_EQ(LeftOutNotice({"a", "b", "c"}), "No se pone a (y 2 más)");
}

}  // namespace
}  // namespace curvarium
