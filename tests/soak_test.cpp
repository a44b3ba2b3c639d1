// The soak driver itself: a seed makes the same session every time, and the script it writes
// replays that session exactly; the invariants catch what they are meant to.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "soak/invariants.h"
#include "soak/report_check.h"
#include "soak/soak_session.h"
#include "test_support.h"
#include "ui/menu_screen.h"
#include "ui/parameter_input.h"

namespace curvarium::soak {
namespace {

TEST(Soak, ASeedMakesTheSameSessionAndItsScriptReplaysIt) {
    // Each seed goes through three runs: two generated from the same setup, which must yield the
    // same script, and one driven by the first run's script after a trip through text.
    for (std::uint64_t seed : {3u, 20u, 36u}) {
        const SessionSetup setup = SetupFromSeed(seed, 400);
        const SessionResult first = RunSession(setup);
        EXPECT_EQ(first.findingKind, "") << first.finding;
        const SessionResult again = RunSession(setup);
        EXPECT_EQ(ScriptText(again.script), ScriptText(first.script)) << seed;

        // Through the script text, as curvarium-script would read it.
        ScriptParseResult parsed = ParseScript(ScriptText(first.script));
        ASSERT_TRUE(parsed.ok) << parsed.error << " at " << parsed.errorLine << ":"
                               << parsed.errorColumn;
        // The replay gets the same setup as well as the parsed items; with another setup the same
        // keys could lead to other screens.
        const SessionResult replayed = RunSession(setup, &parsed.items);
        EXPECT_EQ(replayed.findingKind, "") << replayed.finding;
        // Polls, printer bytes and the final screen are compared together, so a replay that types
        // the same keys but drifts in timing or output still fails.
        EXPECT_EQ(replayed.polls, first.polls) << seed;
        EXPECT_EQ(replayed.printerBytes, first.printerBytes) << seed;
        EXPECT_EQ(replayed.finalScreen, first.finalScreen) << seed;
    }
}

// What the watchdog's handler writes is the text made ready as the keys came: the header to
// stderr, the keys of this session alone (a script that replays it) to the crash file.
TEST(Soak, TheLiveScriptHoldsTheRunningSessionsKeys) {
    // The process id keeps test processes running side by side from writing to the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("curvarium-live-" + std::to_string(::getpid()));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<ScriptItem> earlier = ParseScript("{ESC}N").items;
    const std::vector<ScriptItem> first = ParseScript("{ENTER}x^2{ENTER}").items;
    // These items cover more than plain presses: a named shot, a wait, and a character that takes
    // two bytes in UTF-8.
    const std::vector<ScriptItem> more = ParseScript("{F2}{SHOT s}{WAIT}é").items;
    SetLiveScriptOutput(fd);
    // This session is never stopped before the next one starts, so the second StartLiveScript has
    // to replace both its header and its keys. Neither may appear in what is written below.
    StartLiveScript("# earlier session\n", earlier);
    StartLiveScript("# soak seed 7\n", first);
    AppendLiveScript(more);
    ::testing::internal::CaptureStderr();
    // Writing comes between the capture's start and end, because the header goes to stderr while
    // the keys go to the descriptor set above.
    WriteLiveScript("hang");
    const std::string said = ::testing::internal::GetCapturedStderr();
    StopLiveScript();
    // The output goes back to descriptor 2, stderr, before fd is closed. Otherwise a later test's
    // live script would be aimed at a closed descriptor, or at whatever file got its number next.
    SetLiveScriptOutput(2);
    ::close(fd);

    EXPECT_EQ(said, "curvarium-soak: hang\n# soak seed 7\n");
    // The expected file is the second session's opening items followed by the appended ones, in
    // that order, with one line end after them.
    std::vector<ScriptItem> all = first;
    all.insert(all.end(), more.begin(), more.end());
    std::stringstream written;
    written << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(written.str(), ScriptText(all) + "\n");
    std::filesystem::remove(path);
}

TEST(Soak, EveryCharacterAKeyMixTypesSurvivesTheScriptText) {
    std::vector<ScriptItem> items;
    // Codes 0 and 255 are left out; every other byte value is pressed once, including control
    // characters and those the script syntax uses itself, such as the brace.
    for (int c = 1; c <= 254; ++c) {
        items.push_back(
            {ScriptItem::Kind::Press, Key::Char(static_cast<std::uint8_t>(c)), 0, {}, 0, 0});
    }
    for (int s = scan::kF1; s <= scan::kF10; ++s)
        items.push_back(
            {ScriptItem::Kind::Press, Key::Scan(static_cast<std::uint8_t>(s)), 0, {}, 0, 0});
    // A count other than 0 shows that the number of polls survives the text too, as the loop below
    // compares it for every item.
    items.push_back({ScriptItem::Kind::Polls, Key::Char(ch::kEsc), 17, {}, 0, 0});
    items.push_back({ScriptItem::Kind::Wait, {}, 0, {}, 0, 0});
    ScriptParseResult parsed = ParseScript(ScriptText(items));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // Sizes are asserted first because the loop indexes both lists by the same i.
    ASSERT_EQ(parsed.items.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(parsed.items[i].kind, items[i].kind) << i;
        // The code is printed as a number, since many of these characters would be unreadable in a
        // failure message.
        EXPECT_EQ(parsed.items[i].key, items[i].key) << i << " code " << int(items[i].key.code);
        EXPECT_EQ(parsed.items[i].polls, items[i].polls) << i;
    }
}

TEST(Soak, NonFiniteWordsAreTheOnesANumberFormatWrites) {
    // A word counts with or without a sign and in either case, but only when it stands alone:
    // "inferior" and "infinito" start with inf and "banana" contains nan, yet all three must pass.
    EXPECT_TRUE(HoldsNonFiniteWord("f(1)=nan"));
    EXPECT_TRUE(HoldsNonFiniteWord("x = -inf "));
    EXPECT_TRUE(HoldsNonFiniteWord("+INF"));
    EXPECT_FALSE(HoldsNonFiniteWord("inferior"));
    EXPECT_FALSE(HoldsNonFiniteWord("Puntos de inflexi\xa2n"));
    EXPECT_FALSE(HoldsNonFiniteWord("infinito"));
    EXPECT_FALSE(HoldsNonFiniteWord("banana"));
}

}  // namespace
}  // namespace curvarium::soak

namespace curvarium::soak {
namespace {

// The literals are split after \x1b because a hex escape takes every hex digit that follows, so D
// or E would be drawn into it. The zero byte is added as a string of its own, since construction
// from a plain literal stops at the first zero.
const std::string kOpening = std::string(
                                 "\r\n\r\n\x1b"
                                 "D\x0f#") +
                             std::string(1, '\0') +
                             "\x1bG\r\n\x1b"
                             "E\r\n";

// Each element of writes is one call to Write. Without failAt the printer never fails; wellFormed
// is the verdict expected after the last write.
struct PrinterCase {
    const char* name;
    std::vector<std::string> writes;
    std::optional<std::uint64_t> failAt;
    bool wellFormed;
};

class ReportChecker : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(ReportChecker, TellsWellFormedReportsFromOthers) {
    const PrinterCase& c = GetParam();
    // The callback supplies the function texts that the report has to show, which is why a report
    // with only the first of them, or with X^2-3 in its place, is at fault.
    CheckingPrinter printer([] { return std::vector<std::string>{"X^2-2", "SEN(X)"}; }, c.failAt);
    for (const std::string& bytes : c.writes) printer.Write(bytes);
    EXPECT_EQ(printer.fault().empty(), c.wellFormed) << printer.fault();
}

// These lines name the same two functions, in the same order, as the callback in the test above.
const std::string kFunctions = "\x0eX^2-2\r\n\x0eSEN(X)\r\n\r\n\r\n";
// The first literal is split before "ces" because c is a hex digit and would be read as part of
// \xa1.
const std::string kList =
    "\x0eRa\xa1"
    "ces:\r\n\r\nx = -1.4125 \r\nx =  1.4125 \r\n\r\n\r\n"
    "Error: \xebx = \xf1 .025      \xeby = \xf1 .001 \r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Streams, ReportChecker,
    ::testing::Values(
        PrinterCase{"HeaderAndFunctions", {kOpening, kFunctions, "\r\n\r\n"}, {}, true},
        PrinterCase{"WithAList", {kOpening + kFunctions + kList}, {}, true},
        PrinterCase{"TwoReports", {kOpening + kFunctions, kOpening + kFunctions + kList}, {}, true},
        PrinterCase{"AFunctionMissing", {kOpening + "\x0eX^2-2\r\n\r\n"}, {}, false},
        PrinterCase{"AFunctionOtherThanTheMenus", {kOpening + "\x0eX^2-3\r\n"}, {}, false},
        PrinterCase{"NoOpening", {kFunctions}, {}, false},
        PrinterCase{"AControlByteInALine", {kOpening + kFunctions + "x = \x07 1\r\n"}, {}, false},
        PrinterCase{"ANumberThatIsNotFinite", {kOpening + kFunctions + "x = nan\r\n"}, {}, false},
        // A failure ends the report being printed anywhere; nothing after it reaches the paper.
        PrinterCase{"FailureInTheMiddle",
                    {kOpening + kFunctions + kList, kOpening + kFunctions},
                    kOpening.size() + 9,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoakMenuCheck, SeesACellPastAFieldAndABrokenFrame) {
    testing::Rig rig;
    Program& program = rig.program;
    SetDefaultParameters(program.params);
    DrawMenuScreen(program);
    // The stored text and the screen are changed together, so the check must still find them in
    // agreement. Changing only one would be a mismatch.
    program.params.fieldText[7] = "X^2";
    program.pc.Locate(14, 25);
    program.pc.Print("X^2");
    EXPECT_EQ(MenuShowsFieldTexts(program), "");
    program.pc.Locate(12, 64);  // the cell after the Y unit's field
    program.pc.Print("5");
    EXPECT_NE(MenuShowsFieldTexts(program), "");
    // The stray 5 is blanked again, so that the last expectation can fail only because of the
    // frame cell overwritten at row 7, column 80.
    program.pc.Locate(12, 64);
    program.pc.Print(" ");
    program.pc.WriteCell(7, 80, ' ', 0, 7);
    EXPECT_NE(MenuShowsFieldTexts(program), "");
}

}  // namespace
}  // namespace curvarium::soak
