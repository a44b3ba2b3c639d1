// How the CUPS printer reads what libcups left after a failed step: the reason it gives and
// whether a finished document counts as taken. Each row is a state some server brings about (a
// connection that fails as the document is finished, a refusal without a message, a default
// that vanishes for no reason libcups names); scripts/cups-test.sh drives the common ones
// through a real scheduler.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/printing/cups_reasons.h"

namespace curvarium {
namespace {

struct ReasonCase {
    const char* name;
    CupsReport report;
    std::string reason;
};

class CupsServerReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(CupsServerReason, SaysWhatWentWrong) {
    EXPECT_EQ(ServerReason(GetParam().report), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, CupsServerReason,
    ::testing::Values(
        ReasonCase{"silent", {true, ETIMEDOUT, "Success"}, "the print server did not answer"},
        ReasonCase{"connectionFault",
                   {false, ECONNRESET, "Success"},
                   std::string("the print server did not answer: ") + std::strerror(ECONNRESET)},
        ReasonCase{"serverWords", {false, 0, "Printer is busy"}, "Printer is busy"},
        ReasonCase{"emptyMessage", {false, 0, ""}, "the print server refused the job"},
        ReasonCase{"noMessage", {false, 0, nullptr}, "the print server refused the job"}),
    [](const auto& info) { return std::string(info.param.name); });

// A request is answered only when its connection neither went silent nor failed, whatever the
// server's last words were.
TEST(CupsReport, IsAnsweredOnlyOverASoundConnection) {
    EXPECT_TRUE(Answered({false, 0, nullptr}));
    EXPECT_TRUE(Answered({false, 0, "Not Found"}));
    EXPECT_FALSE(Answered({true, 0, nullptr})) << "silent";
    EXPECT_FALSE(Answered({false, ECONNRESET, nullptr})) << "connection failed";
    EXPECT_FALSE(Answered({true, ETIMEDOUT, nullptr})) << "both";
}

// A finished document counts only when its answer truly came: a connection that failed, or went
// silent, as it was finished may still show the last answer's OK.
TEST(CupsDocument, IsTakenOnlyWhenTheFinishingAnswerCame) {
    EXPECT_TRUE(DocumentTaken(true, {false, 0, nullptr}));
    EXPECT_FALSE(DocumentTaken(false, {false, 0, nullptr}));
    EXPECT_FALSE(DocumentTaken(true, {true, 0, nullptr})) << "silent";
    EXPECT_FALSE(DocumentTaken(true, {false, EPIPE, nullptr})) << "connection failed";
}

struct MissingCase {
    const char* name;
    CupsReport report;
    const char* queue;
    bool noDefaultSet;
    CupsJob::Result result;
    std::string reason;
};

class CupsMissingDestination : public ::testing::TestWithParam<MissingCase> {};

TEST_P(CupsMissingDestination, IsNoDefaultOnlyWhenNoneIsSet) {
    const MissingCase& c = GetParam();
    const CupsJob job = MissingDestination(c.report, c.queue, c.noDefaultSet);
    EXPECT_EQ(job.result, c.result);
    EXPECT_EQ(job.reason, c.reason);
}

using Result = CupsJob::Result;
INSTANTIATE_TEST_SUITE_P(
    Lookups, CupsMissingDestination,
    ::testing::Values(
        MissingCase{"noneSet", {}, "", true, Result::kNoDefault, "no default destination is set"},
        MissingCase{
            "namedQueue", {}, "lab/duplex", false, Result::kFailed, "no queue named lab/duplex"},
        MissingCase{
            "namedQueueWhileNoDefault", {}, "lab", true, Result::kFailed, "no queue named lab"},
        MissingCase{"silentServer",
                    {true, 0, nullptr},
                    "",
                    true,
                    Result::kFailed,
                    "the print server did not answer"},
        MissingCase{"brokenConnection",
                    {false, EPIPE, nullptr},
                    "",
                    true,
                    Result::kFailed,
                    std::string("the print server did not answer: ") + std::strerror(EPIPE)},
        MissingCase{"defaultGoneWithWords",
                    {false, 0, "Not Found"},
                    "",
                    false,
                    Result::kFailed,
                    "the default destination cannot be found: Not Found"},
        MissingCase{"defaultGoneWithoutWords",
                    {false, 0, ""},
                    "",
                    false,
                    Result::kFailed,
                    "the default destination cannot be found"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curvarium
