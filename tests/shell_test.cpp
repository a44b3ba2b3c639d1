#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/title_screens.h"
#include "environment_setting.h"
#include "menu_harness.h"
#include "platform/shell/shell_start_file.h"
#include "platform/shell/system_shell.h"
#include "platform/shell/terminal_view.h"
#include "ui/menu_screen.h"

namespace curvarium {
namespace {

using testing::CellsText;
using testing::ScriptRun;

// Each test runs the plain system shell, so that the user's own start-up files play no part.
class Shell : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SHELL", "/bin/sh", 1); }
};

TEST_F(Shell, RunsACommandAndReturnsToAnIdenticalMenu) {
    ScriptRun run(std::string(testing::kThroughTitles) +
                  "X^2{SHOT before}{F10}{SHOT started}echo hola{ENTER}{SHOT hola}exit{ENTER}"
                  "{SHOT after}");
    run.pc().SetCommandInterpreter(MakeSystemShell());
    run.RunAll();
    EXPECT_EQ(run.ShotRow("started", 1), "CURVARIUM un programa para estudiar funciones.");
    EXPECT_EQ(run.ShotRow("started", 2), "");
    EXPECT_EQ(run.ShotRow("started", 3),
              std::string(21, ' ') + "acceso al DOS. Para volver EXIT y <RETURN>");
    // The shell's prompt comes under the program's lines, and its output under the command.
    EXPECT_NE(run.ShotRow("hola", 5).find("echo hola"), std::string::npos) << run.Shot("hola");
    EXPECT_EQ(run.ShotRow("hola", 6), "hola");
    EXPECT_EQ(run.Shot("after"), run.Shot("before"));
    EXPECT_EQ(run.program().params.fieldText[7], "X^2");
    EXPECT_EQ(run.program().cursor.pos, 4);
}

TEST_F(Shell, TheMenuKeysTypedInTheShellGoToTheShell) {
    // ESC would drop the function, F9 ask to leave, F1 open the help: inside the shell they are
    // only bytes for it.
    ScriptRun run(std::string(testing::kThroughTitles) +
                  "X^2{SHOT before}{F10}{ESC}{F9}{F1}{CTRL+C}{ENTER}exit{ENTER}{SHOT after}");
    run.pc().SetCommandInterpreter(MakeSystemShell());
    run.RunAll();
    EXPECT_EQ(run.Shot("after"), run.Shot("before"));
    EXPECT_EQ(run.program().params.fieldText[7], "X^2");
    EXPECT_EQ(run.program().cursor.pos, 4);
}

TEST_F(Shell, LeavesEveryCellAndColourAsItWas) {
    ScriptRun run("exit{ENTER}");
    run.pc().SetCommandInterpreter(MakeSystemShell());
    DrawMenuScreen(run.program());
    const TextScreen before = run.pc().text();
    EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
    EXPECT_TRUE(run.pc().text() == before);
    EXPECT_TRUE(run.pc().inTextMode());
    EXPECT_EQ(run.program().evalStatus, 0);  // no failure
}

// The shell starts on a screen of its own, light grey on black whatever the menu's colours, and
// finds the PC writing in those colours.
TEST_F(Shell, StartsOnACleanScreenOfLightGreyOnBlack) {
    struct Seen {
        TextCell title, blank;
        int fg = -1, bg = -1;
    };
    class Looking : public CommandInterpreter {
      public:
        explicit Looking(Seen& seen) : seen_(seen) {}
        bool Run(Pc& pc) override {
            seen_ = {pc.text().Cell(1, 1), pc.text().Cell(12, 40), pc.foreground(),
                     pc.background()};
            return true;
        }

      private:
        Seen& seen_;
    };
    Seen seen;
    ScriptRun run("");
    run.pc().SetCommandInterpreter(std::make_unique<Looking>(seen));
    DrawMenuScreen(run.program());
    run.pc().SetColour(0, 3);  // a box's colours left behind
    EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
    EXPECT_EQ(seen.title, (TextCell{'C', 7, 0, false}));
    EXPECT_EQ(seen.blank, (TextCell{' ', 7, 0, false}));
    EXPECT_EQ(seen.fg, 7);
    EXPECT_EQ(seen.bg, 0);
}

TEST_F(Shell, AShellThatCannotStartGoesToTheTrapAndTheMenuComesBack) {
    setenv("SHELL", "/nonexistent/curvarium-shell", 1);
    ScriptRun run("");
    run.pc().SetCommandInterpreter(MakeSystemShell());
    DrawMenuScreen(run.program());
    const TextScreen before = run.pc().text();
    EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
    EXPECT_EQ(run.program().evalStatus, 11);  // the trap's last rule
    EXPECT_TRUE(run.pc().text() == before);
}

// However the shell ends (it leaves at once, it is killed while it runs, it cannot start), the
// menu comes back as it was, with the texts typed before, and the shell can be opened again.
struct ShellEnding {
    const char* name;
    const char* shell;
    const char* keys;  // typed into the shell
};

class ShellEndings : public ::testing::TestWithParam<ShellEnding> {};

TEST_P(ShellEndings, TheMenuComesBackAsItWas) {
    const ShellEnding& c = GetParam();
    ScriptRun run(std::string(testing::kThroughTitles) + "X^2{DOWN}SEN(X){SHOT before}{F10}" +
                  c.keys + "{SHOT after}{F10}" + c.keys + "{SHOT again}");
    run.pc().SetCommandInterpreter(MakeSystemShell(c.shell));
    run.RunAll();
    EXPECT_EQ(run.Shot("after"), run.Shot("before"));
    EXPECT_EQ(run.Shot("again"), run.Shot("before"));
    EXPECT_EQ(run.program().params.fieldText[7], "X^2");
    EXPECT_EQ(run.program().params.fieldText[8], "SEN(X)");
    EXPECT_EQ(run.program().cursor.field, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ShellEndings,
    ::testing::Values(
        ShellEnding{"LeavesAtOnce", "/bin/true", ""},
        ShellEnding{"KilledWhileItRuns", "/bin/sh", "kill -KILL $${ENTER}"},
        ShellEnding{"KilledWhileACommandRuns", "/bin/sh", "sleep 3 & kill -KILL $${ENTER}"},
        ShellEnding{"CannotStart", "/nonexistent/curvarium-shell", ""},
        // A program that never stops writing still lets Ctrl-C through.
        ShellEnding{"InterruptedWhileItWrites", "/bin/sh", "yes{ENTER}{CTRL+C}exit{ENTER}"}),
    [](const auto& info) { return std::string(info.param.name); });

// EXIT, as the screen before the shell says, leaves sh and bash in any case, after they have read
// the user's own start-up file (bash: ~/.bashrc, sh: the file ENV names), which stays as it was;
// the shell's own start-up file is gone afterwards.
class ShellExitWord : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() /
                ("curvarium-exit-" + std::to_string(getpid()) + "-" +
                 std::filesystem::path(GetParam()).filename().string());
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_ / "tmp");
        const std::string userFunction = "saludo() { echo \"hola-$1\"; }\n";
        std::ofstream(home_ / ".bashrc") << userFunction;
        std::ofstream(home_ / ".shrc") << userFunction;
        homeSetting_.emplace("HOME", home_.c_str());
        envSetting_.emplace("ENV", (home_ / ".shrc").c_str());
        tmpdirSetting_.emplace("TMPDIR", (home_ / "tmp").c_str());
    }
    void TearDown() override {
        homeSetting_.reset();
        envSetting_.reset();
        tmpdirSetting_.reset();
        std::filesystem::remove_all(home_);
    }
    std::filesystem::path home_;
    std::optional<testing::EnvironmentSetting> homeSetting_, envSetting_, tmpdirSetting_;
};

TEST_P(ShellExitWord, ExitInAnyCaseLeavesAfterTheUsersOwnStartUp) {
    ScriptRun run(std::string(testing::kThroughTitles) +
                  "X^2{SHOT before}"
                  "{F10}saludo x{ENTER}echo \"[$ENV]\"{ENTER}{SHOT own}EXIT{ENTER}{SHOT upper}"
                  "{F10}eXiT{ENTER}{SHOT mixed}");
    run.pc().SetCommandInterpreter(MakeSystemShell(GetParam()));
    run.RunAll();
    const std::string own = run.Shot("own");
    EXPECT_NE(own.find("\nhola-x\n"), std::string::npos) << own;
    // Shells started from this one find the user's ENV as it was.
    EXPECT_NE(own.find("\n[" + (home_ / ".shrc").string() + "]\n"), std::string::npos) << own;
    EXPECT_EQ(run.Shot("upper"), run.Shot("before"));
    EXPECT_EQ(run.Shot("mixed"), run.Shot("before"));

    std::ifstream bashrc(home_ / ".bashrc");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bashrc), {}),
              "saludo() { echo \"hola-$1\"; }\n");
    EXPECT_TRUE(std::filesystem::is_empty(home_ / "tmp"));
}

// Whatever the user's own start-up file holds, EXIT is there: a syntax error that ends its
// reading, an exit trap, a quote in the name ENV gives.
TEST_P(ShellExitWord, ExitLeavesWhateverTheUsersStartUpHolds) {
    struct Case {
        const char* file;  // in the home folder, named by ENV (and as .bashrc)
        const char* text;
    };
    for (const Case& c : {Case{".shrc", "echo broken (\n"}, Case{".shrc", "trap 'echo bye' EXIT\n"},
                          Case{"a\"b.shrc", "saludo() { echo hola; }\n"}}) {
        std::ofstream(home_ / c.file) << c.text;
        std::ofstream(home_ / ".bashrc") << c.text;
        setenv("ENV", (home_ / c.file).c_str(), 1);
        ScriptRun run(std::string(testing::kThroughTitles) +
                      "X^2{SHOT before}{F10}EXIT{ENTER}{SHOT after}");
        run.pc().SetCommandInterpreter(MakeSystemShell(GetParam()));
        run.RunAll();
        EXPECT_EQ(run.Shot("after"), run.Shot("before")) << c.file << ": " << c.text;
        EXPECT_TRUE(std::filesystem::is_empty(home_ / "tmp")) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellExitWord, ::testing::Values("/bin/sh", "/bin/bash"),
                         [](const auto& info) {
                             return std::filesystem::path(info.param).filename().string();
                         });

TEST(ExitSpellings, EveryOneButThePlainExitIsAFunction) {
    const std::string spellings = "\n" + ExitSpellings();
    for (const char* word : {"EXIT() ", "Exit() ", "eXIt() ", "exiT() "})
        EXPECT_NE(spellings.find(std::string("\n") + word), std::string::npos) << word;
    EXPECT_EQ(spellings.find("exit() "), std::string::npos);
    EXPECT_EQ(std::count(spellings.begin(), spellings.end(), '\n'), 16);
}

TEST_F(Shell, CtrlCInterruptsCommandsEvenWhenTheProgramIgnoresIt) {
    // Started in the background of a script, or under nohup, the program inherits ignored
    // signals; the shell it opens must not.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old);
    const std::filesystem::path statusFile =
        std::filesystem::temp_directory_path() /
        ("curvarium-signals-" + std::to_string(getpid()) + ".txt");
    std::filesystem::remove(statusFile);
    ScriptRun run("grep SigIgn /proc/self/status > " + statusFile.string() + "{ENTER}exit{ENTER}");
    run.pc().SetCommandInterpreter(MakeSystemShell());
    DrawMenuScreen(run.program());
    EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
    sigaction(SIGINT, &old, nullptr);

    std::ifstream in(statusFile);
    std::string label, mask;
    ASSERT_TRUE(in >> label >> mask) << "the shell did not run the command";
    std::filesystem::remove(statusFile);
    const unsigned long long ignored = std::stoull(mask, nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGINT - 1)), 0u) << "SigIgn " << mask;
}

TEST_F(Shell, TheChildIsReapedWhenTheRunEndsInsideTheShell) {
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("curvarium-shell-" + std::to_string(getpid()));
    const std::filesystem::path pidFile = base.string() + ".pid";
    const std::filesystem::path shell = base.string() + ".sh";
    std::filesystem::remove(pidFile);
    // The shell notes its pid before its first prompt, so the note is there however slowly a
    // busy machine runs a typed command.
    {
        std::ofstream script(shell);
        script << "#!/bin/sh\necho $$ > " << pidFile.string() << "\nexec /bin/sh\n";
    }
    std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
    ScriptRun run("");
    run.pc().SetCommandInterpreter(MakeSystemShell(shell.string()));
    DrawMenuScreen(run.program());
    // The script runs out while the shell is still open.
    EXPECT_FALSE(run.Run([](Program& p) { OpenShell(p); }));
    std::filesystem::remove(shell);
    std::ifstream in(pidFile);
    pid_t child = 0;
    ASSERT_TRUE(in >> child) << "the shell did not start";
    std::filesystem::remove(pidFile);
    // Reaped: not even a zombie is left.
    EXPECT_EQ(kill(child, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// A program that asks the terminal something (where the cursor is, what kind it is) gets the
// answer, as from any terminal.
TEST_F(Shell, TheTerminalAnswersTheQueriesOfTheProgramsInIt) {
    const std::filesystem::path shell = std::filesystem::temp_directory_path() /
                                        ("curvarium-query-" + std::to_string(getpid()) + ".sh");
    {
        std::ofstream script(shell);
        script << "#!/bin/sh\nstty raw -echo\nprintf '\\033[c'\n"
                  "reply=$(dd bs=1 count=7 2>/dev/null)\nstty sane\n"
                  "printf 'reply<%s>\\n' \"${reply#?}\"\nexec /bin/sh\n";
    }
    std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
    ScriptRun run("{SHOT answered}exit{ENTER}");
    run.pc().SetCommandInterpreter(MakeSystemShell(shell.string()));
    DrawMenuScreen(run.program());
    run.Run([](Program& p) { OpenShell(p); });
    std::filesystem::remove(shell);
    EXPECT_NE(run.Shot("answered").find("reply<[?1;2c>"), std::string::npos)
        << run.Shot("answered");
}

// Writes a shell script of the test's own; removed when the test ends.
class ShellScript {
  public:
    ShellScript(const std::string& name, const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("curvarium-" + name + "-" + std::to_string(getpid()) + ".sh")) {
        std::ofstream(path_) << "#!/bin/sh\n" << text;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~ShellScript() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

TEST_F(Shell, TheShellsTerminalIsThePcsTextScreen) {
    ScriptRun run("stty size{ENTER}{SHOT size}exit{ENTER}");
    run.pc().SetCommandInterpreter(MakeSystemShell());
    DrawMenuScreen(run.program());
    EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
    EXPECT_NE(run.Shot("size").find("\n25 80\n"), std::string::npos) << run.Shot("size");
}

TEST_F(Shell, WithoutAShellNamedTheSystemsOwnRuns) {
    for (const bool empty : {true, false}) {
        if (empty) {
            setenv("SHELL", "", 1);
        } else {
            unsetenv("SHELL");
        }
        ScriptRun run("echo \"[$0]\"{ENTER}{SHOT ran}exit{ENTER}");
        run.pc().SetCommandInterpreter(MakeSystemShell());
        DrawMenuScreen(run.program());
        EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
        EXPECT_NE(run.Shot("ran").find("\n[/bin/sh]\n"), std::string::npos) << run.Shot("ran");
    }
}

// Keys typed while the shell starts come after its first prompt, however slowly it comes: none
// of them is echoed ahead of it.
TEST_F(Shell, KeysTypedWhileTheShellStartsComeAfterItsFirstPrompt) {
    const ShellScript shell("slow", "sleep 1.5\necho first-prompt\nexec /bin/sh\n");
    ScriptRun run("echo zzz{ENTER}{SHOT typed}exit{ENTER}");
    run.pc().SetCommandInterpreter(MakeSystemShell(shell.path()));
    DrawMenuScreen(run.program());
    EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
    const std::string shot = run.Shot("typed");
    ASSERT_NE(shot.find("first-prompt"), std::string::npos) << shot;
    ASSERT_NE(shot.find("echo zzz"), std::string::npos) << shot;
    EXPECT_LT(shot.find("first-prompt"), shot.find('z')) << shot;
}

// Once the shell has started, a key that makes no output (typed with the echo off, as a password
// is) is taken and the next one let through at once: output that comes a while later is not
// waited for first.
TEST_F(Shell, AKeyWithoutOutputIsNotHeldUntilTheNextOutput) {
    ScriptRun run(
        "stty -echo; (sleep 1; echo $((6*7))) & read x{ENTER}:{SHOT quiet}{ENTER}"
        "exit{ENTER}");
    run.pc().SetCommandInterpreter(MakeSystemShell());
    DrawMenuScreen(run.program());
    EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
    EXPECT_EQ(run.Shot("quiet").find("\n42\n"), std::string::npos) << run.Shot("quiet");
}

// While no key comes the shell's output is looked at again after a few hundredths of a second:
// what a command prints is on the screen at once.
TEST_F(Shell, WaitsForAKeyOnlyAMomentBeforeLookingAtTheOutputAgain) {
    ScriptRun run("{WAIT}{WAIT}{WAIT}exit{ENTER}");
    run.pc().SetCommandInterpreter(MakeSystemShell());
    DrawMenuScreen(run.program());
    const std::uint64_t before = run.pc().NowMs();
    EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
    const std::uint64_t waited = run.pc().NowMs() - before;
    EXPECT_GT(waited, 0u);
    EXPECT_LE(waited, 3u * 40) << "three waits";
}

// A shell that lets go of its terminal (and goes on without it) is no longer the user's: the
// menu comes back at once.
TEST_F(Shell, AShellThatClosesItsTerminalIsLeftAtOnce) {
    const ShellScript shell("detached", "exec sleep 30 </dev/null >/dev/null 2>&1\n");
    ScriptRun run("");
    run.pc().SetCommandInterpreter(MakeSystemShell(shell.path()));
    DrawMenuScreen(run.program());
    const TextScreen before = run.pc().text();
    EXPECT_TRUE(run.Run([](Program& p) { OpenShell(p); }));
    EXPECT_TRUE(run.pc().text() == before);
}

TEST(TerminalView, ShowsTextInCodePage437AndTheTextColours) {
    Pc pc;
    TerminalView view(25, 80);
    view.Feed("\x1b[H\xe2\x94\x82\xc3\xa9 \x1b[31mred\x1b[0m \x1b[1;34mblue\x1b[0m \x1b[7mrev");
    view.Show(pc);
    EXPECT_EQ(pc.text().Cell(1, 1).ch, 0xB3);  // │
    EXPECT_EQ(pc.text().Cell(1, 2).ch, 0x82);  // é
    EXPECT_EQ(CellsText(pc, 1, 4, 3), "red");
    EXPECT_EQ(pc.text().Cell(1, 4).fg, 4);
    EXPECT_EQ(pc.text().Cell(1, 4).bg, 0);
    EXPECT_EQ(pc.text().Cell(1, 8).fg, 9);   // bold blue is light blue
    EXPECT_EQ(pc.text().Cell(1, 13).fg, 0);  // reversed
    EXPECT_EQ(pc.text().Cell(1, 13).bg, 7);
    // The cursor cell stands out, and the PC's cursor follows it.
    EXPECT_EQ(pc.text().Cell(1, 16).bg, 7);
    EXPECT_EQ(pc.cursorColumn(), 16);
    view.Feed("\r\n\n");
    view.Show(pc);
    EXPECT_EQ(pc.cursorRow(), 3);
    EXPECT_EQ(pc.cursorColumn(), 1);
}

// A colour the program gives as red, green and blue becomes the nearest of the sixteen text
// colours: each of them given exactly is itself, and one a little off is still it. The eight
// ANSI colours by number are the PC's in the PC's order.
TEST(TerminalView, EveryColourBecomesTheNearestTextColour) {
    const int rgb[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                            {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                            {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                            {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    Pc pc;
    TerminalView view(25, 80);
    std::string bytes = "\x1b[H";
    for (int c = 0; c < 16; ++c) {
        for (const int off : {0, 20}) {
            const auto channel = [&](int i) {
                return std::to_string(rgb[c][i] > 127 ? rgb[c][i] - off : rgb[c][i] + off);
            };
            bytes += "\x1b[38;2;" + channel(0) + ";" + channel(1) + ";" + channel(2) + "mX";
        }
    }
    // Halfway between black and blue: the lower of the two.
    bytes += "\x1b[38;2;0;0;85mX\x1b[0m\r\n";
    // By number: the eight, their bright halves, the same by the 256 colours' numbers, and the
    // backgrounds.
    for (int n = 0; n < 8; ++n) bytes += "\x1b[3" + std::to_string(n) + "mY";
    for (int n = 0; n < 8; ++n) bytes += "\x1b[9" + std::to_string(n) + "mY";
    for (int n = 0; n < 16; ++n) bytes += "\x1b[38;5;" + std::to_string(n) + "mY";
    for (int n = 0; n < 8; ++n) bytes += "\x1b[4" + std::to_string(n) + "mY";
    // Past the sixteen, numbers are colours of their own: 16 is black, 21 full blue.
    bytes += "\x1b[0m\r\n\x1b[38;5;16mZ\x1b[38;5;21mZ";
    view.Feed(bytes);
    view.Show(pc);
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(pc.text().Cell(1, 1 + 2 * c).fg, c) << "colour " << c << " exactly";
        EXPECT_EQ(pc.text().Cell(1, 2 + 2 * c).fg, c) << "colour " << c << " a little off";
    }
    EXPECT_EQ(pc.text().Cell(1, 33).fg, 0);
    const int pcFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(pc.text().Cell(2, 1 + n).fg, pcFromAnsi[n]) << n;
        EXPECT_EQ(pc.text().Cell(2, 9 + n).fg, pcFromAnsi[n] + 8) << "bright " << n;
        EXPECT_EQ(pc.text().Cell(2, 17 + n).fg, pcFromAnsi[n]) << "number " << n;
        EXPECT_EQ(pc.text().Cell(2, 25 + n).fg, pcFromAnsi[n] + 8) << "number " << n + 8;
        EXPECT_EQ(pc.text().Cell(2, 33 + n).bg, pcFromAnsi[n]) << "background " << n;
    }
    EXPECT_EQ(pc.text().Cell(3, 1).fg, 0);
    EXPECT_EQ(pc.text().Cell(3, 2).fg, 1);
}

// Just either side of halfway between two text colours, in each of red, green and blue and at
// either end of the range: the nearest is the PC's own palette's, to the unit.
TEST(TerminalView, TheNearestColourChangesHalfwayBetweenTwo) {
    struct Case {
        int r, g, b;
        int colour;
    };
    const Case cases[] = {{84, 0, 0, 0},       {86, 0, 0, 4},       {0, 84, 0, 0},
                          {0, 86, 0, 2},       {0, 0, 84, 0},       {0, 0, 86, 1},
                          {212, 212, 212, 7},  {213, 213, 213, 15}, {255, 255, 169, 14},
                          {255, 255, 171, 15}, {127, 127, 127, 8},  {128, 128, 128, 7}};
    Pc pc;
    TerminalView view(25, 80);
    std::string bytes = "\x1b[H";
    for (const Case& c : cases)
        bytes += "\x1b[38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" +
                 std::to_string(c.b) + "mX";
    view.Feed(bytes);
    view.Show(pc);
    int col = 1;
    for (const Case& c : cases)
        EXPECT_EQ(pc.text().Cell(1, col++).fg, c.colour) << c.r << "," << c.g << "," << c.b;
}

// Bold brightens only the dark colours; blinking is the PC's blink bit.
TEST(TerminalView, BoldBrightensTheDarkColoursAndBlinkBlinks) {
    Pc pc;
    TerminalView view(25, 80);
    view.Feed("\x1b[H\x1b[1;90mA\x1b[0;1;32mB\x1b[0;5;32mC\x1b[0;5;7mD");
    view.Show(pc);
    EXPECT_EQ(pc.text().Cell(1, 1).fg, 8);
    EXPECT_EQ(pc.text().Cell(1, 2).fg, 10);
    EXPECT_FALSE(pc.text().Cell(1, 2).blink);
    EXPECT_EQ(pc.text().Cell(1, 3).fg, 2);
    EXPECT_TRUE(pc.text().Cell(1, 3).blink);
    EXPECT_EQ(pc.text().Cell(1, 4).fg, 0);  // reversed
    EXPECT_EQ(pc.text().Cell(1, 4).bg, 7);
    EXPECT_TRUE(pc.text().Cell(1, 4).blink);
}

TEST(TerminalView, ADoubleWidthCharacterTakesTwoCellsShownAsOne) {
    Pc pc;
    TerminalView view(25, 80);
    view.Feed("\x1b[H\xe4\xb8\xad|");  // a CJK character, then a bar
    view.Show(pc);
    EXPECT_EQ(pc.text().Cell(1, 1).ch, '?');  // not in the code page
    EXPECT_EQ(pc.text().Cell(1, 2).ch, ' ');  // its right half
    EXPECT_EQ(pc.text().Cell(1, 3).ch, '|');
    // Codes past the last of Unicode, which the terminal keeps as they came, show as blanks.
    view.Feed("\xf4\x90\x80\x80|\xf7\xbf\xbf\xbf|\xf4\x8f\xbf\xbf");
    view.Show(pc);
    EXPECT_EQ(CellsText(pc, 1, 4, 5), " | |?");  // the last of Unicode is a character
}

TEST(TerminalView, StartsFromThePcScreenWithItsCursor) {
    Pc pc;
    pc.Locate(3, 1);
    pc.Print("abc", true);
    // The code page's control glyphs are shown, not obeyed.
    pc.WriteCell(5, 1, 0x01, 7, 0);
    pc.WriteCell(5, 2, 0x7F, 7, 0);
    pc.WriteCell(5, 3, 0x82, 7, 0);  // é
    pc.WriteCell(5, 4, 'x', 7, 0);
    pc.Locate(25, 75);
    pc.Print("bottom");  // to the last column of the last row
    pc.Locate(7, 5);
    TerminalView view(25, 80);
    view.LoadScreen(pc);
    view.Feed("$ ");
    view.Show(pc);
    EXPECT_EQ(CellsText(pc, 3, 1, 3), "abc");
    EXPECT_EQ(CellsText(pc, 5, 1, 4), "  \xc3\xa9x");
    EXPECT_EQ(CellsText(pc, 7, 5, 2), "$ ");
    EXPECT_EQ(CellsText(pc, 25, 75, 6), "bottom");
}

// A terminal smaller than the PC's screen takes what fits: nothing wraps or scrolls into it.
TEST(TerminalView, ASmallerTerminalTakesThePartOfThePcScreenThatFits) {
    Pc pc;
    pc.Locate(1, 1);
    pc.Print("left");
    pc.Locate(1, 60);
    pc.Print("right");
    pc.Locate(1, 37);
    pc.Print("edge");
    pc.Locate(10, 1);
    pc.Print("last");
    pc.Locate(12, 1);
    pc.Print("below");
    pc.Locate(2, 1);
    TerminalView view(10, 40);
    view.LoadScreen(pc);
    view.Show(pc);
    EXPECT_EQ(CellsText(pc, 1, 1, 4), "left");
    EXPECT_EQ(CellsText(pc, 1, 37, 4), "edge");
    EXPECT_EQ(CellsText(pc, 2, 1, 40), std::string(40, ' '));
    EXPECT_EQ(CellsText(pc, 10, 1, 40), "last" + std::string(36, ' '));
}

// Each terminal gives back the memory it took: the shell is opened again and again.
TEST(TerminalView, GivesBackItsMemory) {
    const auto inUse = [] { return mallinfo2().uordblks; };
    { TerminalView warm(25, 80); }
    const std::size_t before = inUse();
    for (int i = 0; i < 20; ++i) TerminalView view(25, 80);
    // One terminal's screens alone take more than this.
    EXPECT_LT(inUse(), before + 64 * 1024);
}

struct KeyCase {
    Key key;
    const char* bytes;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << (c.key.extended ? "scan " : "char ") << int(c.key.code);
}

class TerminalKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeys, SendsTheBytesOfATerminal) {
    TerminalView view(25, 80);
    EXPECT_EQ(view.KeyBytes(GetParam().key), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalKeys,
    ::testing::Values(
        KeyCase{Key::Char('a'), "a"}, KeyCase{Key::Char(ch::kReturn), "\r"},
        KeyCase{Key::Char(ch::kBackspace), "\x7f"}, KeyCase{Key::Char(ch::kTab), "\t"},
        KeyCase{Key::Char(ch::kEsc), "\x1b"}, KeyCase{Key::Char(ch::kCtrlC), "\x03"},
        KeyCase{Key::Char(0x04), "\x04"},                                    // Ctrl-D
        KeyCase{Key::Char(0x1F), "\x1f"}, KeyCase{Key::Char(0x7F), "\x7f"},  // Ctrl-Backspace
        KeyCase{Key::Char(' '), " "}, KeyCase{Key::Char(0x7E), "~"},
        KeyCase{Key::Char(0x80), "\xc3\x87"},  // Ç
        KeyCase{Key::Char(0x82), "\xc3\xa9"},  // é
        KeyCase{Key::Scan(scan::kUp), "\x1b[A"}, KeyCase{Key::Scan(scan::kLeft), "\x1b[D"},
        KeyCase{Key::Scan(scan::kDelete), "\x1b[3~"}, KeyCase{Key::Scan(scan::kDown), "\x1b[B"},
        KeyCase{Key::Scan(scan::kRight), "\x1b[C"}, KeyCase{Key::Scan(scan::kHome), "\x1b[H"},
        KeyCase{Key::Scan(scan::kEnd), "\x1b[F"}, KeyCase{Key::Scan(scan::kPgUp), "\x1b[5~"},
        KeyCase{Key::Scan(scan::kPgDn), "\x1b[6~"}, KeyCase{Key::Scan(scan::kInsert), "\x1b[2~"},
        KeyCase{Key::Scan(scan::kF1), "\x1bOP"}, KeyCase{Key::Scan(scan::kF5), "\x1b[15~"},
        KeyCase{Key::Scan(scan::kF10), "\x1b[21~"},
        // Keys a terminal has none for send nothing.
        KeyCase{Key::Scan(scan::kF1 - 1), ""}, KeyCase{Key::Scan(scan::kF10 + 1), ""},
        KeyCase{Key::Scan(0x85), ""}));

}  // namespace
}  // namespace curvarium

namespace curvarium {
namespace {

TEST(TerminalView, HidesTheCursorWhenAskedAndRingsTheBell) {
    Pc pc;
    TerminalView view(25, 80);
    view.Feed("\x1b[?25l\a");
    view.Show(pc);
    EXPECT_EQ(pc.text().Cell(1, 1).bg, 0);
    EXPECT_EQ(pc.beepCount(), 1);
    // A program that asks is told the cursor is hidden.
    view.Feed("\x1b[?25$p");
    EXPECT_EQ(view.TakeOutput(), "\x1b[?25;2$y");
    view.Feed("\x1b[?25h");
    view.Show(pc);
    EXPECT_EQ(pc.text().Cell(1, 1).bg, 7);
    EXPECT_EQ(pc.beepCount(), 1);
    view.Feed("\x1b[?25$p");
    EXPECT_EQ(view.TakeOutput(), "\x1b[?25;1$y");
}

TEST(TerminalView, AFullScreenProgramGivesTheScreenBack) {
    Pc pc;
    TerminalView view(25, 80);
    view.Feed("$ less");
    view.Feed("\x1b[?1049h\x1b[2J\x1b[Hpager text");
    view.Show(pc);
    EXPECT_EQ(testing::CellsText(pc, 1, 1, 5), "pager");
    view.Feed("\x1b[?1049l");
    view.Show(pc);
    EXPECT_EQ(testing::CellsText(pc, 1, 1, 6), "$ less");
}

}  // namespace
}  // namespace curvarium
