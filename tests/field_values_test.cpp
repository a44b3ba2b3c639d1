// The menu's fields put in from outside (an exercise file, the last run, the page's address) go
// through the menu's own checks, and the fields are handed out at each change.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/field_file.h"
#include "app/field_values.h"
#include "app/launch.h"
#include "menu_harness.h"
#include "platform/files/replaced_file.h"

namespace curvarium {
namespace {

using testing::kThroughTitles;
using testing::ScriptRun;

struct PutCase {
    const char* name;
    std::vector<NamedValue> given;
    std::vector<const char*> axes;       // the six axis fields afterwards
    std::vector<const char*> functions;  // F(x) to J(x) afterwards
    std::vector<std::string> notes;
};

class PuttingFields : public ::testing::TestWithParam<PutCase> {};

TEST_P(PuttingFields, TakeWhatTheMenuWouldTakeTypedAndNoteTheRest) {
    const PutCase& c = GetParam();
    ScriptRun run(std::string(kThroughTitles) + "{SHOT menu}");
    run.program().keeping.startValues = c.given;
    std::vector<std::string> notes;
    int calls = 0;
    run.program().keeping.notes = [&](const std::vector<std::string>& n) {
        notes = n;
        ++calls;
    };
    run.RunAll();

    const auto& texts = run.program().params.fieldText;
    for (std::size_t f = 1; f <= 6; ++f) EXPECT_EQ(texts[f], c.axes[f - 1]) << "field " << f;
    for (std::size_t f = 7; f <= 11; ++f) EXPECT_EQ(texts[f], c.functions[f - 7]) << "field " << f;
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(calls, c.notes.empty() ? 0 : 1) << "told once, and only of something left out";
    // The cursor stands marked on F(x) (light grey on black), its text written over or not.
    const TextCell mark = run.pc().text().Cell(14, 25);
    EXPECT_EQ(mark.fg, 7);
    EXPECT_EQ(mark.bg, 0);
    // The menu screen shows what the fields hold.
    EXPECT_EQ(testing::From(run.ShotRow("menu", 14), 25).substr(0, 14),
              (std::string(c.functions[0]) + std::string(14, ' ')).substr(0, 14));
    for (std::size_t f = 1; f <= 6; ++f) {
        const int row = static_cast<int>(f < 4 ? 5 + f : 6 + f);
        EXPECT_EQ(testing::From(run.ShotRow("menu", row), 57).substr(0, 7),
                  (std::string(c.axes[f - 1]) + std::string(7, ' ')).substr(0, 7))
            << "field " << f;
    }
    // A function put in is written in the menu's black on light grey.
    const TextCell written = run.pc().text().Cell(14, 26);
    EXPECT_EQ(written.fg, 0);
    EXPECT_EQ(written.bg, 7);
}

// X+X+...+X+10, 50 characters.
const std::string kFiftyCharacters = [] {
    std::string text = "X";
    for (int i = 0; i < 23; ++i) text += "+X";
    return text + "+10";
}();
const std::vector<const char*> kDefaultAxes = {"-7.5", "7.5", "1", "-4", "4", "1"};
const std::vector<const char*> kNoFunctions = {"", "", "", "", ""};

INSTANTIATE_TEST_SUITE_P(
    Cases, PuttingFields,
    ::testing::Values(
        PutCase{"AnExercise",
                {{"F", "x^2 - 2"},
                 {"g", "sen(x)"},
                 {"xleft", "-5"},
                 {"XRIGHT", "5"},
                 {"ylower", "-3"},
                 {"yupper", "3"}},
                {"-5", "5", ".6667", "-3", "3", ".75"},
                {"X^2-2", "SEN(X)", "", "", ""},
                {}},
        // The program's own fields come back as they were, though display rounding left the
        // unit a little off its range's.
        PutCase{"AUnitThatAgreesWithItsEnds",
                {{"xleft", "-309.8"}, {"xright", "309.8"}, {"xunit", "41.3"}},
                {"-309.8", "309.8", "41.3", "-4", "4", "1"},
                kNoFunctions,
                {}},
        PutCase{"AUnitThatContradictsItsEnds",
                {{"xleft", "-5"}, {"xright", "5"}, {"xunit", "1"}},
                {"-5", "5", ".6667", "-4", "4", "1"},
                kNoFunctions,
                {"xunit = 1: no casa con X de -5 a 5, cuya unidad es .6667"}},
        PutCase{"AUnitAloneRescalesAsTyped",
                {{"yunit", "2"}},
                {"-7.5", "7.5", "1", "-8", "8", "2"},
                kNoFunctions,
                {}},
        PutCase{"EndsTheMenuRefuses",
                {{"xleft", "5"}, {"ylower", "0"}, {"yupper", "0"}},
                {"-7.5", "7.5", "1", "0", "4", ".5"},
                kNoFunctions,
                {"xleft = 5: debe estar entre -30000 y 0",
                 "yupper = 0: los dos extremos no pueden ser 0"}},
        // A wrong end beside an end of 0 is told its own range; only two ends of 0 are refused
        // as both 0.
        PutCase{"AnEndRefusedBesideAZeroEnd",
                {{"ylower", "0"}, {"yupper", "-3"}},
                {"-7.5", "7.5", "1", "0", "4", ".5"},
                kNoFunctions,
                {"yupper = -3: debe estar entre 0 y 30000"}},
        PutCase{"TextsTheFieldsDoNotTake",
                {{"xleft", "-5E1"}, {"xright", "12345678"}, {"xunit", "3000"}, {"yupper", "-"}},
                kDefaultAxes,
                kNoFunctions,
                {"xleft = -5E1: no es un número", "xright = 12345678: tiene más de 7 caracteres",
                 "xunit = 3000: debe ser mayor que 0 y no pasar de 2000",
                 "yupper = -: no es un número"}},
        // As typed: the longest leading number counts.
        PutCase{"ANumberReadAsTyped",
                {{"xright", "1-2"}},
                {"-7.5", "1", ".5667", "-4", "4", "1"},
                kNoFunctions,
                {}},
        PutCase{"FunctionsTheMenuRefuses",
                {{"F", "SEN(X"},
                 {"G", std::string(51, 'X')},
                 {"H", "X\xC3\xB1"},
                 {"I", "X+1"},
                 {"J", "X\t*\t2"}},
                kDefaultAxes,
                {"", "", "", "X+1", "X*2"},
                {"F = SEN(X: tiene un error de sintaxis",
                 "G = " + std::string(51, 'X') + ": tiene más de 50 caracteres",
                 "H = X\xC3\xB1: lleva un carácter que no se puede escribir"}},
        // The typable characters run from "!" to "~"; a function may fill its 50 cells.
        PutCase{"TheEdgesOfWhatAFunctionTakes",
                {{"F", "X!"}, {"G", "X~"}, {"H", "X\x7f"}, {"I", kFiftyCharacters}},
                kDefaultAxes,
                {"", "", "", kFiftyCharacters.c_str(), ""},
                {"F = X!: tiene un error de sintaxis", "G = X~: tiene un error de sintaxis",
                 "H = X\x7f: lleva un carácter que no se puede escribir"}},
        // A unit given with its ends may be 1 % off theirs, and as large as 2000; an axis text
        // may fill its 7 cells.
        PutCase{"TheEdgesOfWhatAUnitTakes",
                {{"xleft", "-750"},
                 {"xright", "750"},
                 {"xunit", "101"},
                 {"ylower", "-8000"},
                 {"yupper", "8000.00"},
                 {"yunit", "2000"}},
                {"-750", "750", "101", "-8000", "8000", "2000"},
                kNoFunctions,
                {}},
        PutCase{"UnitsJustOutOfRange",
                {{"xleft", "-15000"},
                 {"xright", "15015"},
                 {"xunit", "2001"},
                 {"ylower", "-5"},
                 {"yupper", "5"},
                 {"yunit", "0"}},
                {"-15000", "15015", "2001", "-5", "5", "1.25"},
                kNoFunctions,
                {"xunit = 2001: debe ser mayor que 0 y no pasar de 2000",
                 "yunit = 0: debe ser mayor que 0 y no pasar de 2000"}},
        PutCase{"NamesAndRepeats",
                {{"K", "X"}, {"F", "X"}, {"F", "X^2"}},
                kDefaultAxes,
                {"X^2", "", "", "", ""},
                {"K = X: no es un campo"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A caller that puts values without asking to hear of the ones left out still gets the rest.
TEST(PuttingFields, NeedNoOneToTellOfTheValuesLeftOut) {
    ScriptRun run(testing::kThroughTitles);
    run.program().keeping.startValues = {{"F", "X"}, {"xleft", "5"}};
    EXPECT_NO_THROW(run.RunAll());
    EXPECT_EQ(run.program().params.fieldText[7], "X");
    EXPECT_EQ(run.program().params.fieldText[1], "-7.5");
}

TEST(PuttingFields, AreTypedTextsThatEscThrowsAwayAndF4Clears) {
    ScriptRun run(std::string(kThroughTitles) + "{SHOT menu}{ESC}{SHOT esc}");
    run.program().keeping.startValues = {{"F", "X"}, {"xleft", "-5"}};
    run.RunAll();
    // The "valor anterior" column still shows the start values: nothing was drawn.
    EXPECT_EQ(testing::From(run.ShotRow("menu", 6), 17).substr(0, 5), "-7.5 ");
    EXPECT_EQ(testing::From(run.ShotRow("esc", 14), 25).substr(0, 2), "  ");
    EXPECT_EQ(testing::From(run.ShotRow("esc", 6), 57).substr(0, 4), "-7.5");
}

TEST(HandingFieldsOn, EachChangeOnceAndNotAnEditedAxisBeforeItIsConfirmed) {
    ScriptRun run(std::string(kThroughTitles) + "x{LEFT}{UP}{UP}{UP}{UP}{UP}{UP}-5{UP}{F4}S");
    std::vector<std::vector<NamedValue>> handed;
    run.program().keeping.changed = [&](const std::vector<NamedValue>& v) { handed.push_back(v); };
    run.RunAll();
    // x; -5 typed into X left (not handed); confirmed by Up (the unit follows); F4 clears.
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[0][6], (NamedValue{"F", "X"}));
    EXPECT_EQ(handed[0][0], (NamedValue{"xleft", "-7.5"}));
    EXPECT_EQ(handed[1][0], (NamedValue{"xleft", "-5"}));
    EXPECT_EQ(handed[1][2], (NamedValue{"xunit", ".8333"}));
    EXPECT_EQ(handed[2], CurrentFieldValues(ScriptRun("").program()));
}

// The fields as the run leaves them are handed on only once the menu has started: a run that
// ends on the title screens has no fields of its own, and must not pass the defaults off as
// them (they would overwrite what an earlier run kept).
TEST(HandingFieldsOn, AtTheEndOnlyAfterTheMenuStarted) {
    for (const std::string& keys : {std::string("{ENTER}"), std::string(kThroughTitles) + "x"}) {
        HeadlessHost host(ParseScript(keys).items);
        LaunchSettings settings;
        int calls = 0;
        std::vector<NamedValue> left;
        settings.fields.atEnd = [&](const std::vector<NamedValue>& v) {
            left = v;
            ++calls;
        };
        RunLaunched(host, settings, [](Pc&) {});
        const bool started = keys.size() > 7;
        EXPECT_EQ(calls, started ? 1 : 0) << keys;
        if (started) {
            ASSERT_EQ(left.size(), std::size_t{kFieldCount});
            EXPECT_EQ(left[6], (NamedValue{"F", "X"}));
        }
    }
}

// A plot, a resumed plot or the study menu may outlast the page: the fields they start from are
// handed on before they start, not when they come back to the menu.
TEST(HandingFieldsOn, BeforeWhatMayOutlastThePage) {
    struct Case {
        const char* keys;  // the script runs out inside the plot or the study menu
        std::size_t field;
        NamedValue handed;
    };
    const Case cases[] = {
        // ESC drops the G typed since the plot and resumes it, or reopens the study menu.
        {"X/2{ENTER}{POLLS 100}{ESC}M{DOWN}X{ESC}", 7, {"G", ""}},
        {"X/2{ENTER}M{DOWN}X{ESC}", 7, {"G", ""}},
        // RETURN in X unit confirms the 2 typed there, then plots.
        {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}2{DEL}{ENTER}", 2, {"xunit", "2"}},
    };
    for (const Case& c : cases) {
        ScriptRun run(std::string(kThroughTitles) + c.keys);
        std::vector<NamedValue> handed;
        run.program().keeping.changed = [&](const std::vector<NamedValue>& v) { handed = v; };
        run.RunAll();
        EXPECT_NE(run.program().plot.graphState, 0.0f) << c.keys;
        ASSERT_EQ(handed.size(), std::size_t{kFieldCount}) << c.keys;
        EXPECT_EQ(handed[c.field], c.handed) << c.keys;
    }
}

// An exercise file is read whole up to 64 KiB, and refused beyond.
TEST(FieldFile, IsReadUpTo64KiB) {
    const std::string path = ::testing::TempDir() + "curvarium-field-file-limit";
    std::string reason;
    for (const std::size_t size : {std::size_t{65536}, std::size_t{65537}}) {
        std::ofstream(path, std::ios::binary) << std::string(size, '#');
        const std::optional<std::string> text = ReadSmallFile(path, kFieldFileLimit, reason);
        EXPECT_EQ(text.has_value(), size == 65536) << size;
    }
    EXPECT_EQ(reason, path + ": longer than 65536 bytes");
    std::remove(path.c_str());
}

TEST(FieldFile, ReadsNameValueLinesWithCommentsAndWritesWhatItReads) {
    std::vector<std::string> notes;
    const std::vector<NamedValue> values = ParseFieldFile(
        "\xEF\xBB\xBF# Ejercicio 3\r\nF = X^2-2   # la parábola\r\n\n  xleft=-5\nG =\nsin igual\n",
        notes);
    EXPECT_EQ(values, (std::vector<NamedValue>{{"F", "X^2-2"}, {"xleft", "-5"}, {"G", ""}}));
    EXPECT_EQ(notes, std::vector<std::string>{"línea 6: falta el signo = (NOMBRE = VALOR)"});
    notes.clear();
    EXPECT_EQ(ParseFieldFile(FieldFileText(values), notes), values);
    EXPECT_TRUE(notes.empty());
}

// The state folder as the user's settings give it: only an absolute XDG_STATE_HOME counts (a
// relative one is ignored, as the base directory rules say), else the home's .local/state.
TEST(FieldFile, TheLastFieldsLiveInTheUsersStateFolder) {
    struct Case {
        const char* stateHome;  // nullptr: unset
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/var/state", "/home/ana", "/var/state/curvarium/campos.curvarium"},
        {nullptr, "/home/ana", "/home/ana/.local/state/curvarium/campos.curvarium"},
        {"", "/home/ana", "/home/ana/.local/state/curvarium/campos.curvarium"},
        {"state", "/home/ana", "/home/ana/.local/state/curvarium/campos.curvarium"},
        {nullptr, nullptr, ""},
    };
    const std::string stateBefore = EnvironmentSetting("XDG_STATE_HOME");
    const std::string homeBefore = EnvironmentSetting("HOME");
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases) {
        set("XDG_STATE_HOME", c.stateHome);
        set("HOME", c.home);
        EXPECT_EQ(LastFieldsPath(), c.path) << (c.stateHome ? c.stateHome : "(unset)");
    }
    setenv("XDG_STATE_HOME", stateBefore.c_str(), 1);
    if (stateBefore.empty()) unsetenv("XDG_STATE_HOME");
    setenv("HOME", homeBefore.c_str(), 1);
}

}  // namespace
}  // namespace curvarium
