#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "graph/readout.h"
#include "graph/status_row_draft.h"
#include "graph_test_support.h"

namespace curvarium {
namespace {

// Eight characters are the normal width, sign included. Anything longer keeps its digits and gets
// a "%" in front.
struct PictureCase {
    float value;
    const char* text;
};

class Picture : public ::testing::TestWithParam<PictureCase> {};

// The sign is taken after rounding: -0.0004 becomes +0.000, while -0.0006 still shows as -0.001.
TEST_P(Picture, RoundsToThreeDecimalsRightAlignedWithTheSignBeforeTheDigits) {
    EXPECT_EQ(PictureNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Picture,
    ::testing::Values(PictureCase{-7.5f, "  -7.500"}, PictureCase{0.25f, "  +0.250"},
                      PictureCase{0, "  +0.000"}, PictureCase{-0.0f, "  +0.000"},
                      PictureCase{-0.0004f, "  +0.000"}, PictureCase{-0.0006f, "  -0.001"},
                      PictureCase{7.475f, "  +7.475"}, PictureCase{-7.475f, "  -7.475"},
                      PictureCase{123.4567f, "+123.457"}, PictureCase{-99.9996f, "-100.000"},
                      PictureCase{999.999f, "+999.999"},
                      // Wider than the picture: the whole number behind a "%".
                      PictureCase{999.9996f, "%+1000.000"}, PictureCase{-1234.5f, "%-1234.500"},
                      PictureCase{9999999.0f, "%+9999999.000"},
                      PictureCase{1.234568e7f, "%+1.234568E+07"}, PictureCase{-3e38f, "%-3E+38"}));

TEST(Picture, RoundsExactlyAsPrintfDoes) {
    // Every world x of the default axes, and values around the halfway points of the picture.
    std::vector<float> values;
    for (int c = 20; c <= 620; ++c) values.push_back(static_cast<float>(c - 320) * 1.0f / 40.0f);
    for (int k = -20000; k <= 20000; ++k) values.push_back(static_cast<float>(k) / 16.0f + 0.0005f);
    // An odd multiple of 1/16 is held exactly and ends in a 5 at the fourth decimal, such as
    // 0.0625 between 0.062 and 0.063, so only the rule for ties decides.
    for (int k = 0; k < 200; ++k) values.push_back(static_cast<float>(k) * 0.0625f);  // exact ties
    for (float v : values) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%+.3f", static_cast<double>(v));
        std::string text = expected;
        // The one place where the picture departs from printf, which keeps the minus sign of a
        // value rounded to zero.
        if (text == "-0.000") text = "+0.000";
        text = std::string(text.size() < 8 ? 8 - text.size() : 0, ' ') + text;
        if (text.size() > 8) text = "%" + text;
        ASSERT_EQ(PictureNumber(v), text) << v;
    }
}

TEST(Readout, WritesOnlyWhatChangedAndNeverPastTheRowEnd) {
    testing::GraphBench b("", testing::GraphSetup{Adapter::Cga});
    Program& p = b.program;
    SetGraphicsMode(p);
    WriteReadout(p, 1, "f(  -7.500)=NO TIENE IMAGEN  ");
    EXPECT_EQ(b.RowText(25), "f(  -7.500)=NO TIENE IMAGEN");
    // Only the first 12 characters are given, so the message from column 13 on must stay.
    WriteReadout(p, 1, "f(  -7.450)=");
    EXPECT_EQ(b.RowText(25), "f(  -7.450)=NO TIENE IMAGEN");
    // Columns 30 to 40 take 11 of the 20 characters.
    WriteReadout(p, 30, std::string(20, 'x'));
    EXPECT_EQ(b.RowText(25).substr(29), std::string(11, 'x')) << "cut at column 40";
    EXPECT_EQ(b.RowText(24), "") << "nothing wrapped or scrolled";
    // After something else wrote on the row the readout writes itself whole again.
    b.pc.Locate(25, 1);
    b.pc.Print(std::string(40, ' '));
    // The next text equals the one last written at column 1. Without forgetting it, an unchanged
    // text would be skipped and the row would stay blank.
    ForgetReadout(p);
    WriteReadout(p, 1, "f(  -7.450)=");
    EXPECT_EQ(b.RowText(25), "f(  -7.450)=");
}

// Readouts in a row, each differing from the one before in other cells: in its first and last
// cell, in several runs with equal cells between them, in a middle digit alone, and back to an
// earlier text. After each the row shows exactly the new text.
TEST(Readout, EveryChangedCellIsRewrittenWhereverItIs) {
    testing::GraphBench b("", testing::GraphSetup{Adapter::Vga});
    Program& p = b.program;
    SetGraphicsMode(p);
    for (const char* text :
         {"f(  -7.500)=  +1.234", "f(  -7.475)=  +1.834", "f(  -7.475)=  +1.534",
          "g(  +7.475)=  -1.534", "f(  -7.475)=  +1.834", "f(  -7.500)=  +1.234"}) {
        WriteReadout(p, 1, text);
        EXPECT_EQ(b.RowText(30), text);
    }
}

// A walk's status-row text gathered: the cells put from column 1 to the row's end (what falls
// outside left out), the last put of a cell wins, dropped cells and those never put keep what the
// row shows, and a draft once written is empty.
TEST(StatusRowDraft, WritesEachCellPutWithinTheRowOnce) {
    testing::GraphBench b("", testing::GraphSetup{Adapter::Vga});
    Program& p = b.program;
    SetGraphicsMode(p);
    PrintOnStatusRow(p, 1, std::string(80, '.'));
    StatusRowDraft draft;
    draft.Put(0, "-ab");
    draft.Put(79, "cde");
    draft.Put(10, "yy");
    draft.Put(11, "z");
    draft.Put(20, "w");
    draft.Drop(20, 20);
    draft.Write(p);
    const std::string shown = "ab" + std::string(7, '.') + "yz" + std::string(67, '.') + "cd";
    EXPECT_EQ(b.RowText(30), shown);
    PrintOnStatusRow(p, 1, std::string(80, '.'));
    draft.Write(p);
    EXPECT_EQ(b.RowText(30), std::string(80, '.'));
}

}  // namespace
}  // namespace curvarium
