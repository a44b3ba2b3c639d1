// The shared start's readers: the window's command line and the settings of all three entry
// points, with the one wording of what cannot be used.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launch.h"

namespace curvarium {
namespace {

// The fields are filled by position, so open and last come at the end with defaults and a row that
// needs neither can stop at refusal.
struct CommandLineCase {
    std::vector<std::string> args;
    std::string letter;
    std::string printer;
    CommandLineRequest request;
    std::string refusal;  // empty: accepted
    std::string open = "";
    bool last = false;
};

class WindowCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// The options and their values are removed wherever they stand: {"C", "--printer", "informe.pdf"}
// leaves the tail "C", just as it does with the option in front. A help request also discards the
// words before it, so {"E", "--help"} expects an empty letter.
TEST_P(WindowCommandLine, OptionsAreTakenOutAndTheRestIsTheTail) {
    const CommandLineCase& c = GetParam();
    LaunchSettings settings;
    // Run is also what most rows expect, so it is the Help and Version rows that show the reader
    // writing the request.
    CommandLineRequest request = CommandLineRequest::Run;
    std::optional<std::string> refused = ReadCommandLine(c.args, settings, request);
    // An accepted line returns no text, which value_or turns into "", so this one comparison
    // covers both acceptance and the exact wording of a refusal.
    EXPECT_EQ(refused.value_or(""), c.refusal);
    // After a refusal neither the settings nor the request are compared; the blanks and Run in
    // those rows only fill the places before the refusal.
    if (refused) return;
    EXPECT_EQ(request, c.request);
    EXPECT_EQ(settings.letter, c.letter);
    EXPECT_EQ(settings.printer, c.printer);
    EXPECT_EQ(settings.openPath, c.open);
    EXPECT_EQ(settings.openLast, c.last);
}

// Options are matched with their case, so -h asks for help and -H is refused. A value must be the
// next argument, which is why --printer=informe.pdf is an unknown option as a whole. The file
// ending is matched without case, but a bare ".curvarium" has no name before it and stays a
// letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCommandLine,
    ::testing::Values(
        CommandLineCase{{}, "", "", CommandLineRequest::Run, ""},
        CommandLineCase{{"e"}, "e", "", CommandLineRequest::Run, ""},
        // The tail is read as a whole, as the program always has: two words are no letter.
        CommandLineCase{{"E", "M"}, "E M", "", CommandLineRequest::Run, ""},
        CommandLineCase{
            {"--printer", "informe.pdf", "C"}, "C", "informe.pdf", CommandLineRequest::Run, ""},
        CommandLineCase{
            {"C", "--printer", "informe.pdf"}, "C", "informe.pdf", CommandLineRequest::Run, ""},
        CommandLineCase{{"E", "--help"}, "", "", CommandLineRequest::Help, ""},
        CommandLineCase{{"--version"}, "", "", CommandLineRequest::Version, ""},
        CommandLineCase{{"--open", "x.txt", "C"}, "C", "", CommandLineRequest::Run, "", "x.txt"},
        // The desktop hands its file as the argument.
        CommandLineCase{{"/home/ana/Tema 3.CURVARIUM"},
                        "",
                        "",
                        CommandLineRequest::Run,
                        "",
                        "/home/ana/Tema 3.CURVARIUM"},
        CommandLineCase{{".curvarium"}, ".curvarium", "", CommandLineRequest::Run, ""},
        CommandLineCase{{"--last"}, "", "", CommandLineRequest::Run, "", "", true},
        CommandLineCase{{"--open"}, "", "", CommandLineRequest::Run, "--open needs a value"},
        CommandLineCase{{"--printer"}, "", "", CommandLineRequest::Run, "--printer needs a value"},
        CommandLineCase{{"E", "-h"}, "", "", CommandLineRequest::Help, ""},
        CommandLineCase{{"-H"},
                        "",
                        "",
                        CommandLineRequest::Run,
                        "unknown option -H (curvarium --help lists the options)"},
        CommandLineCase{
            {"--printer=informe.pdf"},
            "",
            "",
            CommandLineRequest::Run,
            "unknown option --printer=informe.pdf (curvarium --help lists the options)"},
        CommandLineCase{{"-"},
                        "",
                        "",
                        CommandLineRequest::Run,
                        "unknown option - (curvarium --help lists the options)"}));

TEST(LaunchSettingsText, EachReaderNamesTheSettingAndTheValueItRefuses) {
    // One settings object serves the whole test, so each check depends on what the calls before it
    // left there.
    LaunchSettings settings;
    EXPECT_EQ(ReadAdapter("CURVARIUM_ADAPTER", "XGA", settings).value_or(""),
              "CURVARIUM_ADAPTER is \"XGA\": it takes VGA, EGA, CGA or NONE");
    EXPECT_EQ(ReadTraceMs("trace", "-5", settings).value_or(""),
              "trace is \"-5\": it takes a whole number of milliseconds from 0 to 600000 (0 = no "
              "pacing)");
    // Both calls above were refused, so neither XGA nor -5 may have reached the fields.
    EXPECT_EQ(settings.pc.adapter, Adapter::Vga);
    EXPECT_EQ(settings.traceMs, 0);

    EXPECT_FALSE(ReadAdapter("adapter", "ega", settings));
    EXPECT_EQ(settings.pc.adapter, Adapter::Ega);
    EXPECT_FALSE(ReadAdapter("adapter", "", settings));  // empty: as it was
    EXPECT_EQ(settings.pc.adapter, Adapter::Ega);
    // Unlike an empty adapter, which keeps the earlier choice, an empty trace text sets the
    // default.
    EXPECT_FALSE(ReadTraceMs("trace", "", settings));
    EXPECT_EQ(settings.traceMs, kDefaultTraceMs);
    // The upper limit is included: 600000 is stored and 600001 refused. Digits followed by other
    // text, as in 5ms, are refused too, not read as 5.
    EXPECT_FALSE(ReadTraceMs("trace", "600000", settings));
    EXPECT_EQ(settings.traceMs, 600000);
    EXPECT_TRUE(ReadTraceMs("trace", "600001", settings));
    EXPECT_TRUE(ReadTraceMs("trace", "5ms", settings));
}

TEST(LaunchSettingsText, NoneInAnyCaseTurnsTheCommandInterpreterOff) {
    LaunchSettings settings;
    ReadShell("", settings);
    EXPECT_TRUE(settings.shellWanted);
    EXPECT_EQ(settings.shell, "");
    ReadShell("/bin/bash", settings);
    EXPECT_TRUE(settings.shellWanted);
    EXPECT_EQ(settings.shell, "/bin/bash");
    // None comes last because shellWanted is true until here, so the change to false must come
    // from this call.
    ReadShell("None", settings);
    EXPECT_FALSE(settings.shellWanted);
}

TEST(LaunchSettingsText, AlwaysInAnyCaseOffersTheScreenCopyInEveryMode) {
    LaunchSettings settings;
    EXPECT_FALSE(ReadScreenCopy("CURVARIUM_SCREEN_COPY", "", settings));
    EXPECT_FALSE(settings.screenCopyInEveryMode);
    EXPECT_EQ(ReadScreenCopy("CURVARIUM_SCREEN_COPY", "yes", settings).value_or(""),
              "CURVARIUM_SCREEN_COPY is \"yes\": it takes always (or empty: in CGA only)");
    EXPECT_FALSE(settings.screenCopyInEveryMode);
    EXPECT_FALSE(ReadScreenCopy("CURVARIUM_SCREEN_COPY", "Always", settings));
    EXPECT_TRUE(settings.screenCopyInEveryMode);
}

TEST(LaunchSettingsText, TheAudioGraphIsOnOnlyWhenAskedFor) {
    struct Case {
        const char* text;
        bool on;
        const char* refusal;
    };
    const Case cases[] = {
        {"", false, ""},
        {"on", true, ""},
        {"On", true, ""},
        {"OFF", false, ""},
        {"1", false, "CURVARIUM_AUDIO is \"1\": it takes on or off"},
    };
    // Each row starts from the opposite of the value it expects, so an accepted text must really
    // write the setting: "" starts at true and has to end at false.
    for (const Case& c : cases) {
        LaunchSettings settings;
        settings.audioGraph = !c.on;
        EXPECT_EQ(ReadAudioGraph("CURVARIUM_AUDIO", c.text, settings).value_or(""), c.refusal)
            << c.text;
        // A refused text leaves the setting as it was.
        EXPECT_EQ(settings.audioGraph, *c.refusal ? !c.on : c.on) << c.text;
    }
}

}  // namespace
}  // namespace curvarium
