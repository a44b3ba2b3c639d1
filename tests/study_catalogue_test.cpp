#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/study_catalogue.h"
#include "graph/study_menu.h"
#include "platform/pc/cp437.h"
#include "study_run.h"
#include "ui/help_page_texts.h"

namespace curvarium {
namespace {

using testing::Mode;

// Characters, not bytes: the labels are UTF-8.
std::size_t Characters(const std::string& utf8) {
    return Cp437(utf8).size();
}

// Every row of the catalogue has a key of its own, in the option box's order, and a label that
// fits the box and the help page.
TEST(StudyCatalogue, KeysAreUniqueInOrderAndLabelsFit) {
    const StudyProcedures studies = StudyCatalogue();
    std::set<char> keys;
    char previous = 0;
    for (const OneFunctionStudy& study : studies.oneFunction) {
        EXPECT_TRUE((study.key >= '1' && study.key <= '9') ||
                    (study.key >= 'A' && study.key <= 'Z'))
            << study.key;
        EXPECT_TRUE(keys.insert(study.key).second) << "the key " << study.key << " twice";
        EXPECT_GT(study.key, previous) << "the option box lists the keys in order";
        previous = study.key;
        EXPECT_LE(Characters(study.label), 27u) << study.label;
        EXPECT_NE(study.run, nullptr) << study.label;
    }
}

// The option box is drawn from row 1 down and must leave the status row free, in every mode.
class OptionBoxFits : public ::testing::TestWithParam<Mode> {};

TEST_P(OptionBoxFits, AboveTheStatusRowAndWithinTheColumns) {
    const Mode& mode = GetParam();
    testing::StudyRun run("", mode);
    run.program().studies = StudyCatalogue();
    const std::vector<std::string> box = OptionBoxLines(run.program());
    EXPECT_LE(static_cast<int>(box.size()), run.program().profile.textRows - 1);
    const std::size_t columns = IsCga320(run.program().profile) ? 40 : 80;
    for (const std::string& line : box) EXPECT_LE(Characters(line), columns) << line;
}

INSTANTIATE_TEST_SUITE_P(Modes, OptionBoxFits,
                         ::testing::Values(testing::kVga, testing::kEga, testing::kCga320,
                                           testing::kCga640),
                         [](const auto& info) { return std::string(info.param.name); });

// The option box: its frame, a blank line, the way back, one line a study, a blank line and
// the frame's foot, 32 characters inside.
TEST(StudyCatalogue, TheOptionBoxListsTheStudiesBetweenBlankLines) {
    testing::StudyRun run("", testing::kVga);
    run.program().studies = StudyCatalogue();
    const std::vector<std::string> box = OptionBoxLines(run.program());
    const std::size_t count = run.program().studies.oneFunction.size();
    ASSERT_EQ(box.size(), count + 5);
    const std::string blank = "║" + std::string(32, ' ') + "║";
    EXPECT_EQ(box[1], blank);
    EXPECT_EQ(box[2], "║  0  menú anterior" + std::string(32 - 18, ' ') + "║");
    EXPECT_EQ(box[count + 3], blank);
    EXPECT_EQ(box.back().substr(0, 3), "╚");
}

// The help page of one function lists every study inside its frame (rows 2 to 23, columns 2 to
// 79) without covering another of its lines or another study.
TEST(StudyCatalogue, HelpPageListsEveryStudyWithoutOverlap) {
    const StudyProcedures studies = StudyCatalogue();
    std::set<std::pair<int, int>> taken;
    auto take = [&](int row, int column, const std::string& text, const std::string& what) {
        const int length = static_cast<int>(Characters(text));
        for (int c = column; c < column + length; ++c) {
            if (text[static_cast<std::size_t>(c - column)] == ' ' && what.empty()) continue;
            EXPECT_TRUE(taken.insert({row, c}).second)
                << what << " covers row " << row << ", column " << c;
        }
    };
    for (const HelpLine& line : HelpPageLines(kOneFunctionHelpPage))
        take(line.row, line.column, line.text, "");
    for (const HelpLine& line : HelpPageSharedLines(kOneFunctionHelpPage))
        take(line.row, line.column, line.text, "");
    const std::size_t count = studies.oneFunction.size();
    for (std::size_t i = 0; i < count; ++i) {
        const OneFunctionStudy& study = studies.oneFunction[i];
        const HelpCell cell = StudyHelpCell(i, count);
        const std::string text = std::string(1, study.key) + "  " + study.label;
        EXPECT_GE(cell.row, 2) << study.label;
        EXPECT_LE(cell.row, 23) << study.label;
        EXPECT_GE(cell.column, 2) << study.label;
        EXPECT_LE(cell.column + static_cast<int>(Characters(text)) - 1, 79) << study.label;
        take(cell.row, cell.column, text, study.label);
    }
}

}  // namespace
}  // namespace curvarium
