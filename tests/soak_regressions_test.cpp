// Sessions in which the soak once found a fault, replayed with its invariants checked at every
// key: each must now run clean.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless/script.h"
#include "soak/soak_session.h"

namespace curvarium::soak {
namespace {

// One replay. The adapter and letter go into the session's setup beside the script, and the last
// field is only printed when the check fails.
struct Finding {
    const char* file;  // in tests/data/soak-findings
    const char* adapter;
    const char* letter;
    const char* what;  // what went wrong before it was mended
};

class SoakFindings : public ::testing::TestWithParam<Finding> {};

TEST_P(SoakFindings, ReplayRunsClean) {
    const Finding& f = GetParam();
    std::ifstream in(std::filesystem::path(CURVARIUM_TEST_DATA) / "soak-findings" / f.file,
                     std::ios::binary);
    ASSERT_TRUE(in) << f.file;
    // Stream-buffer iterators hand over the bytes as they stand, line ends included, where
    // formatted reading would skip white space.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScriptParseResult script = ParseScript(text);
    ASSERT_TRUE(script.ok) << script.error;
    SessionSetup setup;
    setup.adapter = f.adapter;
    setup.letter = f.letter;
    const SessionResult result = RunSession(setup, &script.items);
    // An empty findingKind means that no invariant failed.
    EXPECT_EQ(result.findingKind, "") << f.what << ": " << result.finding;
    // A session that ended early would also report no finding, so the count proves that the keys
    // up to the last were reached.
    EXPECT_EQ(result.keys, script.items.size()) << "the whole script was played";
}

INSTANTIATE_TEST_SUITE_P(Kept, SoakFindings,
                         ::testing::Values(Finding{
                             "tiny-y-unit.txt", "VGA", "2",
                             "a Y unit of .00001 made both ends of the Y axis 0"}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names: "tiny-y-unit.txt" becomes "tiny_y_unit". Files must
                             // therefore differ before their first dot.
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace curvarium::soak
