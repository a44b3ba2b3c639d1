#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support.h"
#include "ui/number_format.h"
#include "ui/parameter_input.h"

namespace curvarium {
namespace {

using curvarium::testing::Rig;

// One edit of a parameter field, starting from the defaults (or from the axes left by earlier
// edits, each validated in turn), and the six texts afterwards.
struct ValidateCase {
    int field;
    const char* typed;
    const char* xLeft;
    const char* xRight;
    const char* xUnit;
    const char* yLower;
    const char* yUpper;
    const char* yUnit;
    std::vector<std::pair<int, const char*>> before = {};
};

void PrintTo(const ValidateCase& c, std::ostream* os) {
    *os << "field " << c.field << " = " << c.typed;
}

class ValidateParametersTable : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateParametersTable, CorrectsOneEditedField) {
    const ValidateCase& c = GetParam();
    Rig rig;
    Program& p = rig.program;
    FormatParameters(p);
    for (auto [field, typed] : c.before) {
        p.params.fieldText[static_cast<std::size_t>(field)] = typed;
        ValidateParameters(p);
    }
    p.params.fieldText[static_cast<std::size_t>(c.field)] = c.typed;
    ValidateParameters(p);
    EXPECT_EQ(p.params.fieldText[1], c.xLeft);
    EXPECT_EQ(p.params.fieldText[2], c.xRight);
    EXPECT_EQ(p.params.fieldText[3], c.xUnit);
    EXPECT_EQ(p.params.fieldText[4], c.yLower);
    EXPECT_EQ(p.params.fieldText[5], c.yUpper);
    EXPECT_EQ(p.params.fieldText[6], c.yUnit);
}

INSTANTIATE_TEST_SUITE_P(
    FromDefaults, ValidateParametersTable,
    ::testing::Values(
        ValidateCase{2, "100", "-7.5", "100", "7.1667", "-4", "4", "1"},
        ValidateCase{3, "2", "-15", "15", "2", "-4", "4", "1"},
        ValidateCase{6, "2", "-7.5", "7.5", "1", "-8", "8", "2"},
        ValidateCase{1, "5", "-7.5", "7.5", "1", "-4", "4", "1"},  // left end above 0
        ValidateCase{1, "-30001", "-7.5", "7.5", "1", "-4", "4", "1"},
        ValidateCase{2, "30000", "-7.5", "30000", "2000.5", "-4", "4", "1"},
        ValidateCase{2, "30001", "-7.5", "7.5", "1", "-4", "4", "1"},
        ValidateCase{3, "2000", "-15000", "15000", "2000", "-4", "4", "1"},
        ValidateCase{3, "2001", "-7.5", "7.5", "1", "-4", "4", "1"},
        ValidateCase{3, "0", "-7.5", "7.5", "1", "-4", "4", "1"},
        ValidateCase{2, "1-2", "-7.5", "1", ".5667", "-4", "4", "1"},    // reads the number 1
        ValidateCase{1, "-", "0", "7.5", ".5", "-4", "4", "1"},          // a lone sign reads 0
        ValidateCase{4, "-10", "-7.5", "7.5", "1", "-10", "4", "1.75"},  // never the other axis
        ValidateCase{5, "-1", "-7.5", "7.5", "1", "-4", "4", "1"},
        // A unit so small that both ends would round to 0 is refused; a little larger still
        // leaves each end a step away from the origin.
        ValidateCase{3, ".000001", "-7.5", "7.5", "1", "-4", "4", "1"},
        ValidateCase{3, "1E-40", "-7.5", "7.5", "1", "-4", "4", "1"},
        ValidateCase{6, ".000001", "-7.5", "7.5", "1", "-4", "4", "1"},
        ValidateCase{3, ".00001", "-.0001", ".0001", ".00001", "-4", "4", "1"}));

// The unit is the multiple of 0.0001 nearest to the single quotient: 1921.69 / 15 = 128.112656
// and 4.0004 / 8 = 0.500050008 lie just above a half, so they round up (scaling the quotient by
// 10000 in single precision would make them exact halves and round them down to even).
INSTANTIATE_TEST_SUITE_P(
    UnitRounding, ValidateParametersTable,
    ::testing::Values(ValidateCase{2, "1914.19", "-7.5", "1914.19", "128.1127", "-4", "4", "1"},
                      ValidateCase{5, ".0004", "-7.5", "7.5", "1", "-4", ".0004", ".5001"},
                      ValidateCase{1, "-.00075", "-.00075", "7.5", ".5001", "-4", "4", "1"}));

// A new unit rescales the range about the origin. Worked out apart from the program in 32-bit
// floats: X from -.1 to .1 has the unit .0133; the unit .403 then gives the factor
// .403 / .2 * 15 = 30.225 and the ends +-.1 * 30.225 = +-3.0225, rounded to 3.022 (.403 * 15 / .2,
// the other order, would give 3.023). From 0 to 15 the unit 2 doubles the range: the left end
// stays 0, which alone does not make an axis of no length.
INSTANTIATE_TEST_SUITE_P(
    AfterEarlierEdits, ValidateParametersTable,
    ::testing::Values(
        ValidateCase{3, ".403", "-3.022", "3.022", ".403", "-4", "4", "1", {{1, "-.1"}, {2, ".1"}}},
        ValidateCase{3, "2", "0", "30", "2", "-4", "4", "1", {{1, "0"}, {2, "15"}}}));

TEST(ValidateParameters, BothEndsZeroRefusesTheSecond) {
    Rig rig;
    Program& p = rig.program;
    FormatParameters(p);
    p.params.fieldText[1] = "0";
    ValidateParameters(p);
    EXPECT_EQ(p.params.fieldText[1], "0");
    p.params.fieldText[2] = "0";
    ValidateParameters(p);
    EXPECT_EQ(p.params.fieldText[2], "7.5");
    EXPECT_EQ(p.params.xLeft, 0.0f);
}

TEST(ValidateParameters, AFactorBeyondTheSingleRangeLeavesTheRangeAlone) {
    // X right 0, then X left -1E-40: a range so narrow that its unit rounds to 0, and a new unit
    // then needs a factor of 1.5E+41.
    Rig rig;
    Program& p = rig.program;
    FormatParameters(p);
    p.params.fieldText[2] = "0";
    ValidateParameters(p);
    p.params.fieldText[1] = "-1E-40";
    ValidateParameters(p);
    ASSERT_EQ(p.params.xUnit, 0.0f);
    const float xLeft = p.params.xLeft;
    p.params.fieldText[3] = "1";
    p.evalStatus = status::kOk;
    ValidateParameters(p);
    EXPECT_EQ(p.params.xLeft, xLeft);
    EXPECT_EQ(p.params.xRight, 0.0f);
    EXPECT_EQ(p.params.xUnit, 1.0f);
    EXPECT_EQ(p.evalStatus, status::kNotDefined);  // the fault went through the trap
    EXPECT_EQ(p.params.fieldText[2], "0");
}

TEST(ValidateParameters, ReprintsTheFieldsWithBlanksBehind) {
    Rig rig;
    Program& p = rig.program;
    FormatParameters(p);
    rig.pc.Locate(6, 57);
    rig.pc.Print("-123456789012");
    p.params.fieldText[1] = "5";
    ValidateParameters(p);
    EXPECT_EQ(rig.Row(6).substr(56), "-7.5");
    EXPECT_EQ(rig.pc.text().Cell(6, 57).fg, 0);
    EXPECT_EQ(rig.pc.text().Cell(6, 57).bg, 7);
}

struct ReadCase {
    const char* text;
    float value;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class ReadNumberTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTable, OnlyTheDecimalGrammar) {
    EXPECT_EQ(ReadNumber(GetParam().text), GetParam().value);
}

// Optional "-", digits with at most one ".", an optional "E" exponent: a blank, a "+" or a
// lower-case "e" is not part of a number.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadNumberTable,
    ::testing::Values(ReadCase{" 5", 0.0f}, ReadCase{"+5", 0.0f}, ReadCase{"5 ", 5.0f},
                      ReadCase{"1e5", 1.0f}, ReadCase{"1E5", 100000.0f}, ReadCase{"1E+2", 100.0f},
                      ReadCase{"1E-2", 0.01f}, ReadCase{"-2.5E-1", -0.25f}, ReadCase{"5.", 5.0f},
                      ReadCase{".5E1", 5.0f}, ReadCase{"1E-", 1.0f}, ReadCase{"--1", 0.0f},
                      ReadCase{"7.1667", 7.1667f}, ReadCase{"1E-50", 0.0f},
                      // Just above the half between 1 and the next single: a double on the way
                      // would land on the half itself and round down to 1.
                      ReadCase{"1.0000000596046447753906251", 1.00000012f}));

TEST(ReadNumber, LongestLeadingDecimal) {
    EXPECT_EQ(ReadNumber(""), 0.0f);
    EXPECT_EQ(ReadNumber("-"), 0.0f);
    EXPECT_EQ(ReadNumber("."), 0.0f);
    EXPECT_EQ(ReadNumber("1-2"), 1.0f);
    EXPECT_EQ(ReadNumber("-.5x"), -0.5f);
    EXPECT_EQ(ReadNumber("1.2.3"), 1.2f);
    EXPECT_EQ(ReadNumber("2E3"), 2000.0f);
    EXPECT_EQ(ReadNumber("2E"), 2.0f);
    EXPECT_EQ(ReadNumber("1E39"), 0.0f);  // beyond the single range
    EXPECT_EQ(ReadNumber("abc"), 0.0f);
}

}  // namespace
}  // namespace curvarium
