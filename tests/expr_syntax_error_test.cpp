#include <gtest/gtest.h>

#include "core/program.h"
#include "expr/syntax_error.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

class SyntaxErrorReport : public ::testing::TestWithParam<float> {};

// Whatever the compile status, the same box and words; the screen, colours and cursor come back,
// the status is 0 and the key that closed the box is gone.
TEST_P(SyntaxErrorReport, SameBoxThenEverythingAsBefore) {
    Pc pc;
    HeadlessHost host(ParseScript("{SHOT box}x").items);
    pc.AttachHost(&host);
    Program program(pc);
    pc.SetColour(0, 7);
    pc.ClearScreen();
    PrintAt(program, 12, 30, "texto del menú");
    pc.Locate(3, 4);
    const TextScreen before = pc.text();
    program.evalStatus = GetParam();

    ShowSyntaxError(program);

    const std::string& box = host.shots().at("box");
    EXPECT_NE(box.find("┌──────────────────────────────┐"), std::string::npos) << box;
    EXPECT_NE(box.find("STOP !!!"), std::string::npos);
    EXPECT_NE(box.find("HAY UN ERROR DE SINTAXIS"), std::string::npos);
    EXPECT_EQ(pc.text(), before);
    EXPECT_EQ(program.evalStatus, status::kOk);
    EXPECT_EQ(pc.pendingKeys(), 0u);
    EXPECT_EQ(pc.beepCount(), 1);
    EXPECT_EQ(pc.foreground(), 0);
    EXPECT_EQ(pc.background(), 7);
    EXPECT_EQ(pc.cursorRow(), 3);
    EXPECT_EQ(pc.cursorColumn(), 4);
}

INSTANTIATE_TEST_SUITE_P(EveryCode, SyntaxErrorReport,
                         ::testing::Values(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 7.0f, 11.0f));

}  // namespace
}  // namespace curvarium
