// The two programs' own arguments, as a Linux user tries them first: --help and --version end
// at once with status 0; an unknown option or an unusable setting is refused in one line that
// names it, with status 2; every option is listed in --help and in the man page.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "platform/sdl/start_message.h"
#include "process_support.h"

namespace {

using curvarium::testing::CommandRun;
using curvarium::testing::RunCommand;

struct CliCase {
    // Becomes the test's name through the generator at the end of the suite, so it must be unique
    // and hold only letters, digits and underscores.
    const char* name;
    // Some cases put a setting in front of the program, as in CURVARIUM_AUDIO=yes, so this has to
    // be run as a shell would read it.
    std::string command;
    // 0 when the question is answered, 2 when an argument or setting is refused, 1 when the
    // arguments are fine but no window can be opened.
    int status;
    std::string expected;  // a part of the output
};

class ProgramArguments : public ::testing::TestWithParam<CliCase> {};

TEST_P(ProgramArguments, AnswerAsLinuxUsersExpect) {
    const CliCase& c = GetParam();
    CommandRun run = RunCommand(c.command);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    // The first newline must also be the last character: in "abc\n" both are at index 3. A second
    // line, such as a usage text after the refusal, would put the first newline earlier. The
    // no_window case has status 1 and is not held to this.
    if (c.status == 2) {
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "not one line: " << run.output;
    }
}

const std::string kWindow = CURVARIUM_WINDOW_BIN;
const std::string kScript = CURVARIUM_SCRIPT_BIN;

// CURVARIUM_VERSION is joined to the literals beside it, so the build must define it as a quoted
// string. The trace case takes 600001, one past the upper limit, to pin the edge of the range.
INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramArguments,
    ::testing::Values(
        CliCase{"window_version", kWindow + " --version", 0, "curvarium " CURVARIUM_VERSION "\n"},
        CliCase{"window_help", kWindow + " --help", 0, "CURVARIUM_TRACE_MS"},
        CliCase{"window_help_after_a_letter", kWindow + " E --help", 0, "usage: curvarium"},
        CliCase{"script_version", kScript + " --version", 0,
                "curvarium-script " CURVARIUM_VERSION "\n"},
        CliCase{"script_help", kScript + " --help", 0, "{SHOT NAME}"},
        CliCase{"script_unknown_option", kScript + " --bogus x", 2,
                "curvarium-script: unknown option --bogus (curvarium-script --help lists the "
                "options)\n"},
        CliCase{"script_adapter_unknown", kScript + " --adapter XGA x", 2,
                "curvarium-script: --adapter is \"XGA\": it takes VGA, EGA, CGA or NONE\n"},
        CliCase{"window_unknown_option", kWindow + " --foo", 2,
                "curvarium: unknown option --foo (curvarium --help lists the options)\n"},
        CliCase{"window_short_help", kWindow + " -h", 0, "usage: curvarium"},
        CliCase{"script_short_help", kScript + " -h", 0, "{SHOT NAME}"},
        CliCase{"window_unknown_option_after_a_letter", kWindow + " E --printer x.txt -x", 2,
                "unknown option -x "},
        CliCase{"window_printer_without_a_target", kWindow + " --printer", 2,
                "curvarium: --printer needs a value\n"},
        CliCase{"trace_out_of_range", "CURVARIUM_TRACE_MS=600001 " + kWindow, 2,
                "curvarium: CURVARIUM_TRACE_MS is \"600001\": it takes a whole number of "
                "milliseconds from 0 to 600000 (0 = no pacing)\n"},
        CliCase{"trace_not_a_number", "CURVARIUM_TRACE_MS=fast " + kWindow, 2, "is \"fast\""},
        CliCase{"adapter_unknown", "CURVARIUM_ADAPTER=XGA " + kWindow, 2,
                "curvarium: CURVARIUM_ADAPTER is \"XGA\": it takes VGA, EGA, CGA or NONE\n"},
        CliCase{"audio_unknown", "CURVARIUM_AUDIO=yes " + kWindow, 2,
                "curvarium: CURVARIUM_AUDIO is \"yes\": it takes on or off\n"},
        CliCase{"screen_copy_unknown", "CURVARIUM_SCREEN_COPY=sometimes " + kWindow, 2,
                "curvarium: CURVARIUM_SCREEN_COPY is \"sometimes\": it takes always"},
        CliCase{"no_window", "SDL_VIDEODRIVER=no-such-driver " + kWindow, 1,
                "curvarium: cannot open a window: "}),
    [](const ::testing::TestParamInfo<CliCase>& info) { return std::string(info.param.name); });

// The long options a text names: "--printer" in --help, "\\-\\-printer" in a man page.
std::set<std::string> OptionsNamed(std::string text) {
    // The pattern is a backslash and a hyphen, so a man page's "\-\-no\-shell" becomes
    // "--no-shell". Without this step the search below would miss options escaped that way.
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    std::set<std::string> options;
    // A lowercase letter must follow the two hyphens, so short options such as -h are passed over.
    // The match stops at the first character that is neither a lowercase letter nor a hyphen, so a
    // value after the option is left out.
    const std::regex option("--[a-z][a-z-]*");
    // The iterator refers to both text and option while it runs, so neither may be a temporary.
    for (std::sregex_iterator i(text.begin(), text.end(), option), end; i != end; ++i)
        options.insert(i->str());
    // Being a set, it drops repeats and order: an option may be mentioned several times, and the
    // two texts may list their options differently.
    return options;
}

// A file that cannot be opened gives an empty string, not an error; the caller then finds no
// options in it and its comparison fails.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProgramArguments, HelpAndManPageListTheSameOptions) {
    for (const auto& [program, page] :
         {std::pair{kWindow, "curvarium.1.in"}, std::pair{kScript, "curvarium-script.1.in"}}) {
        const std::set<std::string> help = OptionsNamed(RunCommand(program + " --help").output);
        // The page is the template in the source tree, so every option must be written out there.
        const std::set<std::string> man =
            OptionsNamed(ReadFile(std::string(CURVARIUM_SOURCE_DIR) + "/man/" + page));
        EXPECT_EQ(help, man) << page;
        // Two empty sets would compare equal, so one option known to exist shows that the help was
        // really read.
        EXPECT_TRUE(help.count("--printer")) << program;
    }
    // The comparison above would still pass if an option were dropped from both texts; this pins
    // one for the script program.
    EXPECT_TRUE(OptionsNamed(RunCommand(kScript + " --help").output).count("--no-shell"));
}

// A refusal is shown in a box too when nobody reads the standard error (the desktop's menu
// started the program), never under a video driver that shows nothing.
TEST(ProgramArguments, ARefusalIsBoxedWhenNoTerminalReadsIt) {
    EXPECT_TRUE(curvarium::WantsMessageBox(false, ""));
    EXPECT_TRUE(curvarium::WantsMessageBox(false, "x11"));
    EXPECT_FALSE(curvarium::WantsMessageBox(true, ""));
    // With no terminal in either case, the driver alone decides: "x11" gets the box, "dummy" does
    // not.
    EXPECT_FALSE(curvarium::WantsMessageBox(false, "dummy"));
    EXPECT_FALSE(curvarium::WantsMessageBox(false, "offscreen"));
}

}  // namespace
