// The scan on a graph made by hand: what it clears in the result tables, and what it leaves.

#include <gtest/gtest.h>

#include "core/result_lists.h"
#include "graph_test_support.h"
#include "study/inverse_images.h"
#include "study/scan.h"

namespace curvarium {
namespace {

using testing::GraphBench;

// Marks and values as an earlier study might have left them, on a curve (constant 1) with no
// point of any kind.
struct Leftovers {
    GraphBench bench;
    explicit Leftovers(const std::string& keys = "") : bench(keys) {
        bench.HandMadePlot({{7, 1.0f}});
        Program& p = bench.program;
        p.study.activeSlots[1] = 7;
        for (int j : {21, 22, 300, 618, 619}) {
            p.columns.flags.at(7, j) = 'G';
            p.results.y(j) = 5;
            p.results.x(j) = 6;
        }
        p.columns.flags.at(7, 400) = 'N';  // two columns without image: no isolated gap
        p.columns.flags.at(7, 401) = 'N';
    }
    char Flag(int j) { return bench.program.columns.flags.at(7, j); }
};

// The scan walks 22..618, the report 21..619: before it walks, the scan clears every column the
// report reads, so that nothing an earlier study left there is printed with its points.
TEST(Scan, ClearsEveryColumnTheReportWalks) {
    for (const char* option : {"3", "4", "5", "6", "7"}) {
        Leftovers l;
        Program& p = l.bench.program;
        p.study.studyOption = option;
        for (int j : {21, 400, 619}) p.results.pointAt(j) = true;
        ASSERT_TRUE(l.bench.Run([&] { Scan(p); })) << option;
        EXPECT_EQ(p.study.studyOutcome, StudyOutcome::kDone);
        EXPECT_EQ(p.study.showErrorBounds, 1);
        for (int j : {21, 22, 300, 400, 618, 619}) {
            EXPECT_EQ(p.results.y(j), 0) << option << " " << j;
            EXPECT_EQ(p.results.x(j), 0) << option << " " << j;
            EXPECT_FALSE(p.results.pointAt(j)) << option << " " << j;
        }
        for (int j : {21, 22, 300, 618, 619}) EXPECT_EQ(l.Flag(j), ' ') << option << " " << j;
        EXPECT_EQ(l.Flag(400), 'N') << "a column without image keeps its mark";
        EXPECT_EQ(l.bench.RowText(p.profile.textRows), "") << option << ": the walk's x cleared";
    }
}

TEST(InverseImages, WalksOneColumnFurtherEachWay) {
    Leftovers l("2{ENTER}");  // y0 = 2: no point on the constant 1
    Program& p = l.bench.program;
    p.study.studyOption = "2";
    ASSERT_TRUE(l.bench.Run([&] { InverseImages(p); }));
    EXPECT_EQ(p.study.studyOutcome, StudyOutcome::kDone);
    for (int j : {21, 300, 619}) EXPECT_EQ(l.Flag(j), ' ') << j;
}

// In a window the scan moves at the trace's pace: one column's share of the sweep per column
// walked (597 of the 601 columns), so that the cursor is seen moving and ESC can stop it.
TEST(Scan, WalksAtTheSharedPace) {
    GraphBench b("");
    b.HandMadePlot({{7, 1.0f}});
    b.program.study.activeSlots[1] = 7;
    b.program.study.studyOption = "3";
    b.program.sweepDurationMs = 601;
    const std::uint64_t before = b.pc.NowMs();
    ASSERT_TRUE(b.Run([&] { Scan(b.program); }));
    EXPECT_EQ(b.pc.NowMs() - before, 597u);
}

// Each column has its own entry in every result list, the first column the first entry and the
// last column the last: filling every column of one list touches no other.
TEST(ResultTables, EachColumnHasItsOwnEntries) {
    ResultLists r;
    auto kind = [](int c) {
        return c % 2 ? LimitKind::InfiniteLimit : LimitKind::PossibleInfinite;
    };
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        r.x(c) = static_cast<float>(c);
        r.y(c) = static_cast<float>(-c);
        r.mark(c) = static_cast<char>('A' + c % 26);
        r.limitKind(c) = kind(c);
        r.pointAt(c) = true;
    }
    for (std::size_t k = 0; k < ResultLists::kColumns; ++k) {
        const int c = kFirstColumn + static_cast<int>(k);
        EXPECT_EQ(r.resultX[k], static_cast<float>(c)) << c;
        EXPECT_EQ(r.resultY[k], static_cast<float>(-c)) << c;
        EXPECT_EQ(r.derivedMarks[k], static_cast<char>('A' + c % 26)) << c;
        EXPECT_EQ(r.limitKinds[k], kind(c)) << c;
        EXPECT_TRUE(r.listed[k]) << c;
    }
}

}  // namespace
}  // namespace curvarium
