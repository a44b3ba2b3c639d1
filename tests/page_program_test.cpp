// The page's program against a recording page (page_fake.h): an address setting that cannot be
// used starts nothing and is said on the page; a run starts from the page's fields, tells the
// page which were left out, hands the fields back as the menu starts (shared, not kept) and at
// each change (kept), tells the page its exit code; the address's letter chooses the display and
// each report goes to the page's printer.

#include "app/entry/page_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "page_fake.h"
#include "platform/pc/host.h"

namespace curvarium {
namespace {

using testing::Page;

struct DomKey {
    const char* key;
    const char* code;
};

class PageProgramRun : public testing::PageFakeTest {
  protected:
    void TearDown() override {
        for (const char* name : {"CURVARIUM_ADAPTER", "CURVARIUM_TRACE_MS"}) unsetenv(name);
    }

    // The program run with args, the page's keys typed one a sleep. endAfterKeys: the run is
    // ended (with code 5) once they are typed and the program has gone on to wait, as closing a
    // window ends it.
    int Run(const std::vector<std::string>& args, std::deque<DomKey> keys,
            bool endAfterKeys = false) {
        int idle = 0;
        Page().onSleep = [&] {
            if (!keys.empty()) {
                Page().Key(keys.front().key, keys.front().code);
                keys.pop_front();
            } else if (endAfterKeys && ++idle > 10) {
                throw RunEnded(5);
            } else if (++idle > 100000) {
                throw std::runtime_error("the program is still waiting");
            }
        };
        return PageProgram(args);
    }
};

std::string ValueOf(const std::vector<std::pair<std::string, std::string>>& fields,
                    const std::string& name) {
    for (const auto& [field, value] : fields)
        if (field == name) return value;
    return "(none)";
}

constexpr DomKey kEnter{"Enter", "Enter"};
const std::deque<DomKey> kThroughTitlesTypeXAndLeave = {
    kEnter, kEnter, kEnter, {"x", "KeyX"}, {"F9", "F9"}, {"s", "KeyS"}, kEnter};

TEST_F(PageProgramRun, AnAddressSettingThatCannotBeUsedStartsNothing) {
    setenv("CURVARIUM_ADAPTER", "XGA", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run({}, {}), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "curvarium: adapter is \"XGA\": it takes VGA, EGA, CGA or NONE\n");
    EXPECT_EQ(Page().refused,
              std::vector<std::string>{"La dirección pide adapter=XGA, que no se puede usar: "
                                       "admite VGA, EGA, CGA o NONE."});
    EXPECT_TRUE(Page().paints.empty());
    EXPECT_TRUE(Page().ended.empty());
}

TEST_F(PageProgramRun, StartsFromThePagesFieldsAndHandsThemBack) {
    setenv("CURVARIUM_TRACE_MS", "0", 1);
    Page().startFields = {{"F", "x^2"}, {"xleft", "abc"}, {"yupper", "zz"}};
    EXPECT_EQ(Run({}, kThroughTitlesTypeXAndLeave), 0);
    EXPECT_EQ(Page().ended, std::vector<int>{0});
    ASSERT_EQ(Page().fieldNotes.size(), 1u);
    const std::string& notes = Page().fieldNotes[0];
    EXPECT_EQ(notes.rfind("xleft = abc: ", 0), 0u) << notes;
    EXPECT_NE(notes.find("\nyupper = zz: "), std::string::npos) << notes;
    EXPECT_EQ(notes.find('\n'), notes.rfind('\n')) << "one line each";

    ASSERT_GE(Page().handed.size(), 2u);
    const auto& started = Page().handed.front();
    EXPECT_FALSE(started.keep) << "shared, not yet kept";
    EXPECT_EQ(ValueOf(started.fields, "F"), "X^2");
    const auto& changed = Page().handed[1];
    EXPECT_TRUE(changed.keep);
    EXPECT_EQ(ValueOf(changed.fields, "F"), "XX^2");
}

// The letter of the address (C: CGA) and the page's printer: a report of the roots of x^2-2 goes
// to the page as a document with the CGA screen copy in it, and the copy is offered as a PNG.
TEST_F(PageProgramRun, TheLetterChoosesTheDisplayAndReportsGoToThePage) {
    setenv("CURVARIUM_TRACE_MS", "0", 1);
    std::deque<DomKey> keys = {kEnter, kEnter, kEnter};
    for (const char* key : {"x", "^", "2", "-", "2"}) keys.push_back({key, ""});
    keys.push_back(kEnter);
    for (const char* key : {"o", "3", "c", "c", "i"}) keys.push_back({key, ""});
    for (int i = 0; i < 4; ++i) keys.push_back(kEnter);
    EXPECT_EQ(Run({"C"}, keys, true), 5);
    EXPECT_EQ(Page().ended, std::vector<int>{5}) << "the run's code, to the page too";
    ASSERT_FALSE(Page().reports.empty());
    EXPECT_TRUE(Page().reports[0].ended);
    EXPECT_FALSE(Page().reports[0].pictures.empty()) << "the screen copy";
    EXPECT_EQ(Page().offers.size(), 1u);
}

}  // namespace
}  // namespace curvarium
