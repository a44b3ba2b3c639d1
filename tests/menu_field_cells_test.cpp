// What the menu screen shows in a field is always the field's text, also after a computed unit
// one character wider than its field ("1543.625" in a 7-wide field) has been edited.

#include <gtest/gtest.h>

#include <string>

#include "menu_harness.h"
#include "ui/parameter_input.h"

namespace curvarium {
namespace {

using testing::CellsText;
using testing::kThroughTitles;
using testing::ScriptRun;

struct WideUnitCase {
    const char* name;
    const char* setup;  // leaves a wide computed unit in a field
    int field;          // the field holding it
    const char* unit;
    const char* edit;  // keys typed into that field
};

class WideComputedUnit : public ::testing::TestWithParam<WideUnitCase> {};

TEST_P(WideComputedUnit, EditsShowTheFieldTextAndNothingPastIt) {
    const WideUnitCase& c = GetParam();
    const MenuField& field = MenuFields()[static_cast<std::size_t>(c.field)];
    ScriptRun before(std::string(kThroughTitles) + c.setup);
    before.RunAll();
    ASSERT_EQ(before.program().params.fieldText[static_cast<std::size_t>(c.field)], c.unit);

    ScriptRun run(std::string(kThroughTitles) + c.setup + c.edit);
    run.RunAll();
    const std::string text = run.program().params.fieldText[static_cast<std::size_t>(c.field)];
    ASSERT_LE(text.size(), 7u);
    EXPECT_EQ(CellsText(run.pc(), field.row, field.firstColumn, 8),
              text + std::string(8 - text.size(), ' '));
}

// Y upper 12345 makes the Y unit 1543.625; X from -30000 to 29999 makes the X unit 3999.933.
constexpr const char* kWideY = "{UP}{UP}{DEL}12345{DOWN}";
constexpr const char* kWideX =
    "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DEL}{DEL}-30000{DOWN}{DEL}{DEL}{DEL}29999{DOWN}";

INSTANTIATE_TEST_SUITE_P(
    Edits, WideComputedUnit,
    ::testing::Values(WideUnitCase{"TypeADigit", kWideY, 6, "1543.625", "9"},
                      WideUnitCase{"TypeThenDeleteTheLast", kWideY, 6, "1543.625",
                                   "9{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{DEL}"},
                      WideUnitCase{"BackspaceAtTheEnd", kWideY, 6, "1543.625",
                                   "9{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{BS}"},
                      WideUnitCase{"DeleteTheFirst", kWideY, 6, "1543.625", "{DEL}"},
                      WideUnitCase{"XUnitTypeAMinus", kWideX, 3, "3999.933", "-"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each number field takes at most seven characters: typing on at its last column rewrites that
// column, and nothing shows past it.
TEST(NumberFields, TakeSevenCharacters) {
    for (int field = 1; field <= 6; ++field) {
        const MenuField& f = MenuFields()[static_cast<std::size_t>(field)];
        std::string up;  // from F(x), where the menu starts
        for (int k = field; k < 7; ++k) up += "{UP}";
        ScriptRun run(std::string(kThroughTitles) + up +
                      "{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}123456789");
        run.RunAll();
        EXPECT_EQ(CellsText(run.pc(), f.row, f.firstColumn, 8), "1234569 ") << field;
    }
}

}  // namespace
}  // namespace curvarium
