// The two programs' own arguments, as a Linux user tries them first: --help and --version end
// at once with status 0; an unusable setting is refused in one line that names what it takes.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct CommandRun {
    int status = -1;
    std::string output;
};

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct CliCase {
    const char* name;
    std::string command;
    int status;
    std::string expected;  // a part of the output
};

class ProgramArguments : public ::testing::TestWithParam<CliCase> {};

TEST_P(ProgramArguments, AnswerAsLinuxUsersExpect) {
    const CliCase& c = GetParam();
    CommandRun run = RunCommand(c.command);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
}

const std::string kWindow = CURVARIUM_WINDOW_BIN;
const std::string kScript = CURVARIUM_SCRIPT_BIN;

INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramArguments,
    ::testing::Values(
        CliCase{"window_version", kWindow + " --version", 0, "curvarium " CURVARIUM_VERSION "\n"},
        CliCase{"window_help", kWindow + " --help", 0, "CURVARIUM_TRACE_MS"},
        CliCase{"window_help_after_a_letter", kWindow + " E --help", 0, "usage: curvarium"},
        CliCase{"script_version", kScript + " --version", 0,
                "curvarium-script " CURVARIUM_VERSION "\n"},
        CliCase{"script_help", kScript + " --help", 0, "{SHOT NAME}"},
        CliCase{"script_unknown_option", kScript + " --bogus x", 2, "usage: curvarium-script"},
        CliCase{"trace_out_of_range", "CURVARIUM_TRACE_MS=600001 " + kWindow, 2,
                "from 0 to 600000 (0 = no pacing), not \"600001\""},
        CliCase{"trace_not_a_number", "CURVARIUM_TRACE_MS=fast " + kWindow, 2, "not \"fast\""},
        CliCase{"adapter_unknown", "CURVARIUM_ADAPTER=HERCULES " + kWindow, 2,
                "VGA, EGA, CGA or NONE"}),
    [](const ::testing::TestParamInfo<CliCase>& info) { return std::string(info.param.name); });

}  // namespace
