/*
 * Checks key scripts from text to effect: how script text becomes items, where a fault is placed,
 * how items turn back into text, and what a script does once played. The driver tests write a
 * script into a scratch folder that lives for one test, run the binary on it as a child process,
 * then look at its exit status and the files it left. The host tests stay in this process: they
 * poll or wait on a Pc and check which call brings which key.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/headless/script.h"
#include "platform/pc/render.h"
#include "png_reference.h"
#include "scratch_folder.h"
#include "test_support.h"

namespace curvarium {
namespace {

TEST(ScriptParser, KeysAndCommands) {
    // Ten items come out of this text: a doubled brace is one literal brace, the line break after
    // {ENTER} gives no item, and {POLLS 3} joins the key behind it.
    ScriptParseResult r =
        ParseScript("a{{ {ENTER}\n{F10}{CTRL+Z}{POLLS 3}{ESC}{WAIT}{SHOT menu-1}ñ");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.items.size(), 10u);
    EXPECT_EQ(r.items[0].key, Key::Char('a'));
    EXPECT_EQ(r.items[1].key, Key::Char('{'));
    EXPECT_EQ(r.items[2].key, Key::Char(' '));
    EXPECT_EQ(r.items[3].key, Key::Char(13));
    EXPECT_EQ(r.items[4].key, Key::Scan(68));
    // A control letter has its place in the alphabet as its code, so CTRL+Z is 26.
    EXPECT_EQ(r.items[5].key, Key::Char(26));
    // The count and its key are one item, so this entry carries both the 3 and the ESC.
    EXPECT_EQ(r.items[6].kind, ScriptItem::Kind::Polls);
    EXPECT_EQ(r.items[6].polls, 3);
    EXPECT_EQ(r.items[6].key, Key::Char(27));
    EXPECT_EQ(r.items[7].kind, ScriptItem::Kind::Wait);
    EXPECT_EQ(r.items[8].name, "menu-1");
    // Two bytes in UTF-8 but a single key, with its code page 437 code.
    EXPECT_EQ(r.items[9].key, Key::Char(0xA4));
}

// Line and column count from 1 and point at the start of what cannot be parsed: in "ab{FOO}" that
// is the brace, column 3.
struct BadScript {
    const char* text;
    int line;
    int column;
};

class ScriptParserErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptParserErrors, LineAndColumnOfTheFault) {
    ScriptParseResult r = ParseScript(GetParam().text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, GetParam().line);
    EXPECT_EQ(r.errorColumn, GetParam().column);
}

// Columns count characters of the script as written, not bytes or keys: the euro sign after ñ is
// column 2 although ñ takes two bytes, and in "{{x{FOO}" the doubled brace takes two columns,
// which puts the fault at 4. A POLLS followed by a command instead of a key is reported at the
// POLLS. The last literal is split because "\x80b" would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptParserErrors,
    ::testing::Values(BadScript{"ab{FOO}", 1, 3}, BadScript{"x\n  {ENTER", 2, 3},
                      BadScript{"{POLLS x}a", 1, 1}, BadScript{"{POLLS 0}a", 1, 1},
                      BadScript{"a\n{POLLS 2}{SHOT s}", 2, 1}, BadScript{"{SHOT ../etc}", 1, 1},
                      BadScript{"{SHOT}", 1, 1}, BadScript{"{enter}", 1, 1},
                      BadScript{"{POLLS 100000001}a", 1, 1}, BadScript{"x{F11}", 1, 2},
                      // Columns counted past a doubled brace and a named key.
                      BadScript{"{{x{FOO}", 1, 4}, BadScript{"{ESC}ab{FOO}", 1, 8},
                      // Characters no key of the PC types, and broken UTF-8.
                      BadScript{"ab\nñ€", 2, 2}, BadScript{"x\xff", 1, 2}, BadScript{"\xc3", 1, 1},
                      BadScript{"a\x80"
                                "b",
                                1, 2}));

TEST(ScriptParser, BoundsAndTheScriptsLastCharacters) {
    // 100000000 is the largest count taken; one more is among the faults above. The doubled brace
    // at the very end must still give its key, though nothing follows it.
    ScriptParseResult r = ParseScript("{POLLS 100000000}{F10}a{{");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.items.size(), 3u);
    EXPECT_EQ(r.items[0].polls, 100000000);
    EXPECT_EQ(r.items[0].key, Key::Scan(68));
    EXPECT_EQ(r.items[2].key, Key::Char('{'));
}

TEST(ScriptParser, AShotNameHasAtMostAHundredCharacters) {
    EXPECT_TRUE(ParseScript("{SHOT " + std::string(100, 'a') + "}").ok);
    EXPECT_FALSE(ParseScript("{SHOT " + std::string(101, 'a') + "}").ok);
}

// A written script breaks its line after each RETURN, as one would type it; nowhere else.
TEST(ScriptText, ALineEndsAfterEachReturn) {
    const ScriptParseResult r = ParseScript("X^2{ENTER}{ESC}a{ENTER}");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(ScriptText(r.items), "X^2{ENTER}\n{ESC}a{ENTER}\n");
}

TEST(ScriptParser, ALeadingByteOrderMarkIsSkipped) {
    // The mark takes up no column: x is column 1 and the brace column 2.
    ScriptParseResult r = ParseScript("\xEF\xBB\xBFx{FOO}");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorColumn, 2);
    r = ParseScript("\xEF\xBB\xBFx");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].key, Key::Char('x'));
}

TEST(ScriptParser, QuestionMarkAndAccentedLettersAreKeys) {
    ScriptParseResult r = ParseScript("?áÑ¿");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.items.size(), 4u);
    EXPECT_EQ(r.items[0].key, Key::Char('?'));
    EXPECT_EQ(r.items[1].key, Key::Char(0xA0));  // á
    EXPECT_EQ(r.items[2].key, Key::Char(0xA5));  // Ñ
    EXPECT_EQ(r.items[3].key, Key::Char(0xA8));  // ¿
}

// Runs the driver binary; returns its exit status.
int RunDriver(const std::string& args) {
    // The shell splits the arguments at blanks, as nothing here quotes them, so a path passed in
    // must not contain one.
    std::string command = std::string(CURVARIUM_SCRIPT_BIN) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself: on Linux an exit with 2 arrives
    // as 512, and the macro brings back the 2.
    return WEXITSTATUS(status);
}

class ScriptDriver : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testing::MakeScratchFolder("curvarium-script"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the driver is started on it.
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    std::filesystem::path dir_;
};

TEST_F(ScriptDriver, RunsTheProgramAndWritesShots) {
    std::string script = Write("run.txt", "{ENTER}{ENTER}{SHOT tagline}{ENTER}");
    // The out folder does not exist yet; the driver has to make it.
    ASSERT_EQ(RunDriver("--out " + (dir_ / "out").string() + " " + script), 0);
    std::ifstream tagline(dir_ / "out" / "tagline.txt");
    std::string first;
    std::getline(tagline, first);
    EXPECT_EQ(first, "Todo empezó al tratar de resolver un problema de conejos y gallinas...");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / "tagline.png"));
    // No {SHOT end} is in the script: the driver writes this pair by itself.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / "end.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / "end.png"));
}

// --no-shell, or CURVARIUM_SHELL=none as a school lab sets it: F10 starts nothing.
TEST_F(ScriptDriver, WithoutAShellF10ComesBackToTheMenu) {
    std::string script = Write("shell.txt", "{ENTER}{ENTER}{ENTER}X^2{SHOT menu}{F10}{SHOT after}");
    // A file that cannot be opened reads as an empty string, so the search for the menu title
    // below also keeps the comparison after it from passing on two empty texts.
    auto read = [&](const char* name) {
        std::ifstream in(dir_ / "out" / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_EQ(RunDriver("--no-shell --out " + (dir_ / "out").string() + " " + script), 0);
    EXPECT_NE(read("menu.txt").find("PANTALLA MENU"), std::string::npos);
    EXPECT_EQ(read("after.txt"), read("menu.txt"));

    // Without this the second run could be judged by the shots of the first.
    std::filesystem::remove_all(dir_ / "out");
    // The child process inherits the variable. The capital N checks that the case of the value
    // does not matter.
    setenv("CURVARIUM_SHELL", "None", 1);
    // The status is kept and checked only after unsetenv: a failing ASSERT leaves the test at once
    // and would let the variable reach later tests.
    const int status = RunDriver("--out " + (dir_ / "out").string() + " " + script);
    unsetenv("CURVARIUM_SHELL");
    ASSERT_EQ(status, 0);
    EXPECT_EQ(read("after.txt"), read("menu.txt"));
}

TEST_F(ScriptDriver, BadInputExitsWithTwo) {
    std::string good = Write("good.txt", "{ENTER}");
    EXPECT_EQ(RunDriver(Write("bad.txt", "{NOPE}")), 2);
    EXPECT_EQ(RunDriver("--frobnicate " + good), 2);
    EXPECT_EQ(RunDriver("--adapter XGA " + good), 2);
    EXPECT_EQ(RunDriver("--letter"), 2);
    EXPECT_EQ(RunDriver(""), 2);
    EXPECT_EQ(RunDriver((dir_ / "missing.txt").string()), 2);
    // An out folder that cannot be made (a file stands in its way).
    Write("file", "x");
    EXPECT_EQ(RunDriver("--out " + (dir_ / "file" / "shots").string() + " " + good), 2);
    EXPECT_EQ(RunDriver("--out " + (dir_ / "file").string() + " " + good), 2);
}

// A teacher makes an exercise file from a key script; the next run opens it, and what it
// cannot take is said on the standard error, file and line.
TEST_F(ScriptDriver, SaveFieldsWritesAnExerciseThatOpenReads) {
    const std::string made = (dir_ / "ejercicio.curvarium").string();
    // Six times {UP} from the function leads to the left bound, which takes the -5. The function
    // is typed in small letters and saved in capitals.
    ASSERT_EQ(
        RunDriver("--save-fields " + made + " --out " + (dir_ / "out").string() + " " +
                  Write("make.txt", "{ENTER}{ENTER}{ENTER}x^2-2{UP}{UP}{UP}{UP}{UP}{UP}-5{UP}")),
        0);
    std::ifstream in(made);
    const std::string exercise(std::istreambuf_iterator<char>(in), {});
    // The line breaks inside the searched text make it match whole, neighbouring lines, so a
    // longer value such as -50 would not pass.
    EXPECT_NE(exercise.find("\nxleft = -5\nxright = 7.5\nxunit = .8333\n"), std::string::npos)
        << exercise;
    EXPECT_NE(exercise.find("\nF = X^2-2\nG =\n"), std::string::npos) << exercise;

    // The exercise already has an empty G line; this adds a second one whose bracket is not
    // closed.
    const std::string opened = Write("abierto.curvarium", exercise + "G = SEN(X\n");
    const std::string again = (dir_ / "again.curvarium").string();
    // RunDriver throws the standard error away, so the command is built here with that stream sent
    // to a file.
    const std::string command = std::string(CURVARIUM_SCRIPT_BIN) + " --open " + opened +
                                " --save-fields " + again + " --out " + (dir_ / "out").string() +
                                " " + Write("open.txt", "{ENTER}{ENTER}{ENTER}{SHOT menu}") +
                                " 2>" + (dir_ / "stderr").string();
    // A field that is refused is only reported; the run still ends with 0.
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    std::ifstream menu(dir_ / "out" / "menu.txt");
    const std::string shot(std::istreambuf_iterator<char>(menu), {});
    EXPECT_NE(shot.find("F(x) = X^2-2 "), std::string::npos) << shot;
    EXPECT_NE(shot.find("izquierda  ≤ 0   : -5 "), std::string::npos) << shot;
    std::ifstream errors(dir_ / "stderr");
    // The whole stream is compared, so one message more would fail as well.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errors), {}),
              "curvarium-script: " + opened + ": G = SEN(X: tiene un error de sintaxis\n");
    std::ifstream written(again);
    // Saving again gives the exercise without the added line: the good fields survive the round
    // trip and G stays empty.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), exercise);
}

TEST_F(ScriptDriver, FieldsThatCannotBeReadOrWrittenExitWithTwo) {
    const std::string script =
        "--out " + (dir_ / "out").string() + " " + Write("run.txt", "{ENTER}{ENTER}{ENTER}");
    EXPECT_EQ(RunDriver("--open " + (dir_ / "missing.curvarium").string() + " " + script), 2);
    Write("file", "x");
    EXPECT_EQ(RunDriver("--save-fields " + (dir_ / "file" / "e.curvarium").string() + " " + script),
              2);
}

TEST(HeadlessHost, PollsDeliverTheKeyDuringTheNthPoll) {
    curvarium::testing::Rig rig("{POLLS 3}Q");
    EXPECT_FALSE(rig.pc.PollKey().has_value());
    EXPECT_FALSE(rig.pc.PollKey().has_value());
    auto key = rig.pc.PollKey();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, Key::Char('Q'));
}

// A driver that makes up keys as the run goes adds them to a script already played out.
TEST(HeadlessHost, ItemsAppendedAfterTheEndArePlayedInTurn) {
    curvarium::testing::Rig rig("{POLLS 1}Q");
    EXPECT_EQ(rig.pc.PollKey(), Key::Char('Q'));
    EXPECT_TRUE(rig.host.finished());
    rig.host.Append(ParseScript("{POLLS 2}W").items);
    EXPECT_FALSE(rig.host.finished());
    EXPECT_FALSE(rig.pc.PollKey().has_value());
    EXPECT_EQ(rig.pc.PollKey(), Key::Char('W'));
    // Items already played stay in the script, and the appended one goes behind them. Each POLLS
    // with its key counts as one item, which makes two.
    EXPECT_EQ(rig.host.script().size(), 2u);
    EXPECT_EQ(rig.host.played(), 2u);
}

// A POLLS key still counts its polls after a timed wait that {WAIT} let run out, and after a wait
// for a key that took an earlier POLLS key at once.
struct PollsCase {
    const char* name;
    const char* script;
    enum { kTimedWait, kKeyWait } wait;
    std::string polls;  // what each following poll brings, '.' for nothing
};

TEST(HeadlessHost, PollsCountFromWhereverTheKeyIsArmed) {
    // In the first case the wait runs out and Q comes on the third poll after it. In the second
    // the wait ends at once, without nine polls, but leaves Q for the first poll to fetch; that
    // poll already counts towards R's two, so the result is "QR" and not "Q.R".
    for (const PollsCase& c :
         {PollsCase{"timedWait", "{WAIT}{POLLS 3}Q", PollsCase::kTimedWait, "..Q"},
          PollsCase{"keyWait", "{POLLS 9}Q{POLLS 2}R", PollsCase::kKeyWait, "QR"}}) {
        curvarium::testing::Rig rig(c.script);
        if (c.wait == PollsCase::kTimedWait) {
            EXPECT_FALSE(rig.pc.WaitKeyPress(1.0)) << c.name;
        } else {
            EXPECT_TRUE(rig.pc.WaitKeyPress()) << c.name;
        }
        std::string polls;
        for (std::size_t i = 0; i < c.polls.size(); ++i) {
            const std::optional<Key> key = rig.pc.PollKey();
            polls += key ? static_cast<char>(key->code) : '.';
        }
        EXPECT_EQ(polls, c.polls) << c.name;
        EXPECT_TRUE(rig.host.finished()) << c.name;
    }
}

// A shot's picture shows blinking characters in their shown phase, as the text shot does.
TEST(HeadlessHost, AShotsPictureShowsBlinkingCharacters) {
    const std::filesystem::path dir = curvarium::testing::MakeScratchFolder("curvarium-shot");
    Pc pc;
    HeadlessHost host({}, dir.string());
    // The 16 added to colour 15 makes the character blink.
    pc.WriteCell(1, 1, 'A', 15 | 16, 0);
    host.TakeShot(pc, "blink");
    const auto shot = curvarium::testing::ReadReferencePng((dir / "blink.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixels, RenderScreen(pc, true).pixels);
    // Guards the check before it: if the two phases looked alike, a shot taken in the wrong one
    // would pass too.
    EXPECT_NE(shot->pixels, RenderScreen(pc, false).pixels) << "the character blinks";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace curvarium
