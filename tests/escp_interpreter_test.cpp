// The virtual printer's paper: how the ESC/P stream of the report lands on the page.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/printing/escp_interpreter.h"

namespace curvarium {
namespace {

// One recorded call of the sink, stamped with the page it fell on. A picture stores its top edge
// in baseline and a default style; width and height stay 0 for text.
struct Mark {
    int page;
    double x, baseline;
    std::string text;  // UTF-8, or "[picture]"
    PrintStyle style;
    double width = 0, height = 0;
};

// Keeps the marks in the order of the calls, so a test can compare neighbours by index. The page
// number starts at 0 and rises with NextPage, so a mark belongs to the sheet that was current when
// it arrived.
class RecordingSink : public PrintSink {
  public:
    void Text(double x, double baseline, const std::string& utf8,
              const PrintStyle& style) override {
        marks.push_back({page, x, baseline, utf8, style});
    }
    void Picture(double x, double y, double width, double height, const RgbImage&) override {
        marks.push_back({page, x, y, "[picture]", {}, width, height});
    }
    void NextPage() override { ++page; }
    int page = 0;
    std::vector<Mark> marks;
};

struct Paper {
    Paper() = default;
    explicit Paper(const PageGeometry& sheet) : geometry(sheet) {}
    PageGeometry geometry;
    RecordingSink sink;
    EscpInterpreter printer{sink, geometry};
    void Feed(std::string_view utf8) {
        printer.Feed(Cp437(utf8));
        printer.Flush();
    }
    double Column(double column) const { return geometry.margin + column * geometry.inch() / 10; }
    double Line() const { return geometry.inch() / 6; }
};

// Returns the first mark whose whole text matches, or null. The pointer goes into the vector of
// marks, so feeding more text may leave it dangling.
const Mark* Find(const Paper& paper, const std::string& text) {
    for (const Mark& m : paper.sink.marks)
        if (m.text == text) return &m;
    return nullptr;
}

TEST(EscpPaper, TheReportsCodesLayOutItsLines) {
    Paper paper;
    // As the report sends them: two empty lines, tab stops at 15 and 35, double-strike and
    // emphasised on, a double-width function line, a list line with a tab.
    paper.Feed(
        "\r\n\r\n\x1b"
        "D\x0f#");
    paper.Feed(std::string(1, '\0') + "\x1bG\r\n\x1b" + "E\r\n\x0eX^2-2\r\n" +
               "x = -5 \tlim = ±∞\r\nError: δx = ± .025");
    ASSERT_EQ(paper.sink.marks.size(), 4u);
    const Mark* function = Find(paper, "X^2-2");
    ASSERT_TRUE(function);
    EXPECT_TRUE(function->style.doubleWidth);
    EXPECT_TRUE(function->style.bold);
    EXPECT_NEAR(function->style.advance, 2 * paper.geometry.inch() / 10, 1e-9);
    EXPECT_NEAR(function->x, paper.Column(0), 1e-9);

    const Mark* x = Find(paper, "x = -5 ");  // its blank before the tab too
    const Mark* limit = Find(paper, "lim = ±∞");
    ASSERT_TRUE(x && limit);
    EXPECT_FALSE(x->style.doubleWidth) << "the line end cancels double width";
    EXPECT_NEAR(limit->x, paper.Column(15), 1e-9);
    EXPECT_NEAR(limit->baseline, x->baseline, 1e-9);
    EXPECT_NEAR(x->baseline - function->baseline, paper.Line(), 1e-9);
    const Mark* error = Find(paper, "Error: δx = ± .025");
    ASSERT_TRUE(error);
    EXPECT_NEAR(error->baseline - x->baseline, paper.Line(), 1e-9);
}

std::string Bytes(std::initializer_list<int> codes) {
    std::string out;
    for (const int c : codes) out.push_back(static_cast<char>(c));
    return out;
}

// Bytes 1, 2, ... n, printable from '!' on.
std::string Run(int n, int from = 1) {
    std::string out;
    for (int c = from; c < from + n; ++c) out.push_back(static_cast<char>(c));
    return out;
}

struct CodeCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> printed;  // the texts, in order
};

// Codes are judged by the texts that reach the sink: a skipped code leaves its neighbours joined
// in one mark, while a parameter byte taken for text or a line feed would change or split them.
class EscpCodes : public ::testing::TestWithParam<CodeCase> {};

// Codes the paper does not show are skipped with their parameters, never printed.
TEST_P(EscpCodes, SkipsWhatItDoesNotPrint) {
    const CodeCase& c = GetParam();
    Paper paper;
    // The bytes are already in the printer's code page, so they bypass Paper::Feed, whose
    // conversion expects UTF-8.
    paper.printer.Feed(c.bytes);
    paper.printer.Flush();
    std::vector<std::string> printed;
    for (const Mark& m : paper.sink.marks) printed.push_back(m.text);
    EXPECT_EQ(printed, c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Printer, EscpCodes,
    ::testing::Values(
        CodeCase{"unknown_escape", "A\x1bXB", {"AB"}},
        CodeCase{"control_characters", std::string("A\x07\x01\x7f") + '\0' + "B", {"AB"}},
        CodeCase{"parameters_skipped",
                 "A\x1b"
                 "3\x41"
                 "B\x1b"
                 "A\x0c"
                 "C",
                 {"ABC"}},
        CodeCase{"bit_image_data_skipped", std::string("A\x1bK\x03") + '\0' + "xyzB", {"AB"}},
        CodeCase{"bit_image_of_257_columns",
                 std::string("A\x1bK\x01\x01") + std::string(257, 'x') + "B",
                 {"AB"}},
        CodeCase{"24_pin_image", std::string("A\x1b*\x21\x02") + '\0' + "123456B", {"AB"}},
        CodeCase{"9_pin_image", std::string("A\x1b^") + '\0' + "\x02" + '\0' + "wxyzB", {"AB"}},
        CodeCase{"8_dot_image", std::string("A\x1b*") + '\0' + "\x03" + '\0' + "xyzB", {"AB"}},
        CodeCase{"extended_command", std::string("A\x1b(U\x01") + '\0' + "\x0a" + "B", {"AB"}},
        CodeCase{"page_length_in_lines",
                 "A\x1b"
                 "C\x42"
                 "BC",
                 {"ABC"}},
        CodeCase{"page_length_in_inches",
                 std::string("A\x1b"
                             "C") +
                     '\0' + "\x0b" + "B",
                 {"AB"}},
        CodeCase{"backspace_overprints",
                 "AB\x08"
                 "C",
                 {"AB", "C"}},
        CodeCase{"tab_without_stops_left",
                 std::string("\x1b"
                             "D") +
                     '\0' + "A\tB",
                 {"AB"}},
        // ESC b: a channel, then at most 16 stops and their 0; a short list, and a full one.
        CodeCase{"channel_tabs_short",
                 std::string("A\x1b"
                             "b\x01()") +
                     '\0' + "B",
                 {"AB"}},
        CodeCase{"channel_tabs_full",
                 std::string("A\x1b"
                             "b\x01()*+,-./01234567") +
                     '\0' + "B",
                 {"AB"}},
        CodeCase{"reset_restores_default_tabs", "\x1b@A\tB", {"A", "B"}},
        // Each list as long as it may be: 32 tab stops and their end, 16 vertical ones and their
        // end (after a channel for ESC b); and empty ones.
        CodeCase{"tab_stops_full", "A" + Bytes({27, 'D'}) + Run(33, '!') + "B", {"AB"}},
        CodeCase{"vertical_tabs_short", "A" + Bytes({27, 'B', '!', '"', 0}) + "B", {"AB"}},
        CodeCase{"vertical_tabs_none", "A" + Bytes({27, 'B', 0}) + "B", {"AB"}},
        CodeCase{"vertical_tabs_full", "A" + Bytes({27, 'B'}) + Run(17, '!') + "B", {"AB"}},
        CodeCase{"channel_tabs_none", "A" + Bytes({27, 'b', 1, 0}) + "B", {"AB"}},
        CodeCase{"channel_tabs_longest", "A" + Bytes({27, 'b', 1}) + Run(17, '!') + "B", {"AB"}},
        // Images without a column: the header alone.
        CodeCase{"empty_bit_image", "A" + Bytes({27, 'K', 0, 0}) + "B", {"AB"}},
        CodeCase{"empty_image_in_a_mode", "A" + Bytes({27, '*', 0, 0, 0}) + "B", {"AB"}},
        CodeCase{"empty_9_pin_image", "A" + Bytes({27, '^', 0, 0, 0}) + "B", {"AB"}},
        CodeCase{"empty_extended_command", "A" + Bytes({27, '(', 'U', 0, 0}) + "B", {"AB"}},
        // Mode 32 is the first of three bytes a column.
        CodeCase{"24_pin_image_mode_32", "A" + Bytes({27, '*', 32, 1, 0}) + "xyzB", {"AB"}},
        CodeCase{"copy_rom_characters", "A" + Bytes({27, ':', 0, 'x', 0}) + "B", {"AB"}},
        CodeCase{"user_characters_header", "A" + Bytes({27, '&', 0, 'x', 'y'}) + "B", {"AB"}},
        CodeCase{"code_page_437", "\xe1\xf1\xec\xeb\xf4\xf5\xa4", {"ß±∞δ⌠⌡ñ"}}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// The interpreter has to keep a half-read escape, and a half-read tab list, from one Feed to the
// next. Flushing waits until the end so that the cuts fall inside the sequence.
TEST(EscpPaper, AnEscapeSplitAcrossWritesStillCounts) {
    Paper paper;
    paper.printer.Feed("\x1b");
    paper.printer.Feed("D");
    paper.printer.Feed("\x05");
    paper.printer.Feed(std::string(1, '\0') + "A\tB");
    paper.printer.Flush();
    ASSERT_EQ(paper.sink.marks.size(), 2u);
    EXPECT_NEAR(paper.sink.marks[1].x, paper.Column(5), 1e-9);
}

// Where the pen stands after tabs and small moves: each case the bytes, then every mark's text,
// its column (tenths of an inch from the margin) and its line (0 the first).
struct PenCase {
    const char* name;
    std::string bytes;
    std::vector<std::tuple<std::string, double, int>> marks;
};

TEST(EscpPaper, TabsAndSmallMovesPlaceTheNextRun) {
    const std::string line(40, 'a');
    const std::vector<PenCase> cases = {
        {"backspace", "AB\bC", {{"AB", 0, 0}, {"C", 1, 0}}},
        // A carriage return goes back to the left margin.
        {"return to the left margin", Bytes({27, 'l', 5}) + "A\r\nB", {{"A", 0, 0}, {"B", 5, 1}}},
        {"reset restores the tab stops",
         Bytes({27, 'D', 5, 0, 27, '@'}) + "A\tB",
         {{"A", 0, 0}, {"B", 8, 0}}},
        // The last default stop is at column 72: a tab from 73 stays.
        {"no default stop past 72",
         std::string(73, 'a') + "\tX",
         {{std::string(73, 'a') + "X", 0, 0}}},
        {"right margin", Bytes({27, 'Q', 40}) + line + "b", {{line, 0, 0}, {"b", 0, 1}}},
        // The margins keep a column between them.
        {"left margin past the right one",
         Bytes({27, 'Q', 10, 27, 'l', 20}) + "A\r\nB",
         {{"A", 0, 0}, {"B", 9, 1}}},
        {"right margin before the left one",
         Bytes({27, 'l', 10, 27, 'Q', 5}) + "\r\nAB",
         {{"A", 10, 0}, {"B", 10, 1}}},
        // A left margin at most one column short of the line's end (80 columns wide however
        // far right the right margin is set).
        {"left margin at the last column", Bytes({27, 'l', 90}) + "\r\nA", {{"A", 79, 0}}},
        {"right margin past the line", Bytes({27, 'Q', 90, 27, 'l', 90}) + "\r\nA", {{"A", 79, 0}}},
        // A list of stops ends where it stops ascending.
        {"stops not ascending",
         Bytes({27, 'D', 10, 5, 20, 0}) + "A\t\tB",
         {{"A", 0, 0}, {"B", 10, 0}}},
        {"a stop twice", Bytes({27, 'D', 10, 10, 20, 0}) + "A\t\tB", {{"A", 0, 0}, {"B", 10, 0}}},
        {"reset restores the right margin",
         Bytes({27, 'Q', 40, 27, '@'}) + line + "b",
         {{line + "b", 0, 0}}},
        // A tab from a stop goes on to the next one.
        {"from a stop", Bytes({27, 'D', 5, 10, 0}) + "ABCDE\tX", {{"ABCDE", 0, 0}, {"X", 10, 0}}},
        // At exactly the last stop there is none to go to: the text goes on where it is.
        {"at the last stop", Bytes({27, 'D', 5, 0}) + "ABCDE\tX", {{"ABCDEX", 0, 0}}},
        // A stop exactly at the right edge is taken; the next character no longer fits there.
        {"stop at the edge", Bytes({27, 'D', 80, 0}) + "A\tX", {{"A", 0, 0}, {"X", 0, 1}}},
        // One 1/120 inch back: the next run starts a little left of the pen, on the same line.
        {"a little left",
         "AB" + Bytes({27, '\\', 0xff, 0xff}) + "C",
         {{"AB", 0, 0}, {"C", 2 - 1.0 / 12, 0}}},
        {"a little right",
         "AB" + Bytes({27, '\\', 1, 0}) + "C",
         {{"AB", 0, 0}, {"C", 2 + 1.0 / 12, 0}}},
        // The tab stops count from the left margin (which the carriage keeps to from the next
        // line on).
        {"left margin", Bytes({27, 'l', 5}) + "A\tB", {{"A", 0, 0}, {"B", 13, 0}}},
        // ESC $ places the pen in 1/60 inch from the left margin.
        {"absolute position", Bytes({27, 'l', 5, 27, '$', 60, 0}) + "A", {{"A", 15, 0}}},
        {"far absolute position", Bytes({27, '$', 44, 1}) + "A", {{"A", 50, 0}}},  // 300/60 inch
        // Column 1 is a stop like any other; the 0 ends the list.
        {"a stop at column 1", Bytes({27, 'D', 1, 5, 0}) + "\tA\tB", {{"A", 1, 0}, {"B", 5, 0}}},
        // ESC J feeds n/216 inch at once and keeps the carriage where it is.
        {"feed now", "A" + Bytes({27, 'J', 72}) + "B", {{"A", 0, 0}, {"B", 1, 2}}},
    };
    for (const PenCase& c : cases) {
        Paper paper;
        paper.printer.Feed(c.bytes);
        paper.printer.Flush();
        const auto& marks = paper.sink.marks;
        ASSERT_EQ(marks.size(), c.marks.size()) << c.name;
        const double top = marks.front().baseline;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const auto& [text, column, line] = c.marks[i];
            EXPECT_EQ(marks[i].text, text) << c.name;
            EXPECT_NEAR(marks[i].x, paper.Column(column), 1e-9) << c.name << " " << text;
            EXPECT_NEAR(marks[i].baseline - top, line * paper.Line(), 1e-9)
                << c.name << " " << text;
        }
    }
}

// The first line as the paper shows it, one character a pica column: what is printed there,
// and where the underline runs ('_').
std::pair<std::string, std::string> FirstLineCells(const Paper& paper) {
    std::string text, underline;
    for (const Mark& m : paper.sink.marks) {
        EXPECT_FALSE(m.text.empty()) << "a mark that prints nothing";
        if (std::abs(m.baseline - paper.sink.marks.front().baseline) > 1e-9) continue;
        auto column = static_cast<std::size_t>(
            std::lround((m.x - paper.geometry.margin) / (paper.geometry.inch() / 10)));
        for (const char c : m.text) {  // the cases' texts are ASCII
            if (text.size() <= column) text.resize(column + 1, ' ');
            if (underline.size() <= column) underline.resize(column + 1, ' ');
            if (c != ' ') text[column] = c;
            if (m.style.underline) underline[column] = '_';
            ++column;
        }
    }
    auto trimmed = [](const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); };
    return {trimmed(text), trimmed(underline)};
}

// The printer underlines the blanks it prints, at the end of a run too, but not the space that
// a tab or a move skips: the line is underlined alike wherever the text is parted into runs.
TEST(EscpPaper, AnUnderlineRunsUnderThePrintedBlanks) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;
        const char* underline;
    };
    const std::string on = Bytes({27, '-', 1});
    const std::vector<Case> cases = {
        {"one run", on + "A  B", "A  B", "____"},
        {"parted by tab stops", on + "A " + Bytes({27, 'D', 0}) + " B", "A  B", "____"},
        {"parted by a move to the same place", on + "A " + Bytes({27, '$', 12, 0}) + " B", "A  B",
         "____"},
        {"parted by a move of nothing", on + "A " + Bytes({27, '\\', 0, 0}) + " B", "A  B", "____"},
        {"blanks at the line end", on + "A  \r\n", "A", "___"},
        {"blanks alone", on + "   ", "", "___"},
        {"blanks before a reset", on + "A " + Bytes({27, '@'}) + " B", "A  B", "__"},
        {"a tab skips", on + "A\tB", "A       B", "_       _"},
        {"a move skips", on + "A" + Bytes({27, '\\', 24, 0}) + "B", "A  B", "_  _"},
        {"not underlined", "A   " + Bytes({27, 'D', 0}) + "   ", "A", ""},
    };
    for (const Case& c : cases) {
        Paper paper;
        paper.printer.Feed(c.bytes);
        paper.printer.Flush();
        const auto [text, underline] = FirstLineCells(paper);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(underline, c.underline) << c.name;
    }
}

TEST(EscpPaper, ModesSwitchOnAndOff) {
    Paper paper;
    paper.Feed(
        "a\x1b"
        "Eb\x1b"
        "Fc\x0f"
        "d\x12\x1bW1e\x1bW0\x1b-1f\x1b-0\x1bGg\x1bHh\x1bMi\x1bPj\x0ek\x14l\x1b\x0em\x14n");
    std::vector<std::string> texts;
    for (const Mark& m : paper.sink.marks) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                               "k", "l", "m", "n"}));
    const auto& m = paper.sink.marks;
    EXPECT_TRUE(m[1].style.bold);
    EXPECT_FALSE(m[2].style.bold);
    EXPECT_LT(m[3].style.advance, m[2].style.advance) << "condensed";
    EXPECT_TRUE(m[4].style.doubleWidth);
    EXPECT_TRUE(m[5].style.underline);
    EXPECT_FALSE(m[5].style.doubleWidth);
    EXPECT_TRUE(m[6].style.bold) << "double-strike";
    EXPECT_FALSE(m[7].style.bold);
    EXPECT_NEAR(m[8].style.advance, paper.geometry.inch() / 12, 1e-9) << "elite";
    EXPECT_NEAR(m[9].style.advance, paper.geometry.inch() / 10, 1e-9) << "pica";
    EXPECT_TRUE(m[10].style.doubleWidth) << "SO";
    EXPECT_FALSE(m[11].style.doubleWidth) << "DC4 ends it";
    EXPECT_TRUE(m[12].style.doubleWidth) << "ESC SO";
    // Each character follows the last, whatever its width.
    for (std::size_t i = 1; i < m.size(); ++i)
        EXPECT_NEAR(m[i].x, m[i - 1].x + m[i - 1].style.advance, 1e-9) << i;
}

// ESC ! sets every mode at once, one bit each: each bit alone turns on its own mode only; elite
// and condensed together print 20 characters to the inch.
TEST(EscpPaper, EachBitOfTheMasterSelectIsOneMode) {
    struct Case {
        int bits;
        bool bold, doubleWidth, italic, underline;
        double columnsPerInch;
    };
    for (const Case c :
         {Case{0, false, false, false, false, 10}, Case{1, false, false, false, false, 12},
          Case{4, false, false, false, false, 17.14}, Case{8, true, false, false, false, 10},
          Case{16, true, false, false, false, 10}, Case{32, false, true, false, false, 5},
          Case{64, false, false, true, false, 10}, Case{128, false, false, false, true, 10},
          Case{5, false, false, false, false, 20}}) {
        Paper paper;
        paper.printer.Feed(Bytes({27, '!', c.bits, 'A'}));
        paper.printer.Flush();
        ASSERT_EQ(paper.sink.marks.size(), 1u) << c.bits;
        const PrintStyle& style = paper.sink.marks[0].style;
        EXPECT_EQ(style.bold, c.bold) << c.bits;
        EXPECT_EQ(style.doubleWidth, c.doubleWidth) << c.bits;
        EXPECT_EQ(style.italic, c.italic) << c.bits;
        EXPECT_EQ(style.underline, c.underline) << c.bits;
        EXPECT_NEAR(style.advance, paper.geometry.inch() / c.columnsPerInch, 1e-9) << c.bits;
        EXPECT_NEAR(style.height, paper.geometry.inch() / 6, 1e-9) << "a line of six an inch";
    }
}

// Each line-spacing code: the distance from one baseline to the next, in inches.
TEST(EscpPaper, EachLineSpacingCodeSetsItsDistance) {
    struct Case {
        std::string code;
        double inches;
    };
    for (const Case& c :
         {Case{Bytes({27, '0'}), 1.0 / 8}, Case{Bytes({27, '1'}), 7.0 / 72},
          Case{Bytes({27, '2'}), 1.0 / 6}, Case{Bytes({27, '3', 54}), 54.0 / 216},
          Case{Bytes({27, 'A', 9}), 9.0 / 72}, Case{Bytes({27, '+', 90}), 90.0 / 360}}) {
        Paper paper;
        paper.printer.Feed(c.code + "a\r\nb");
        paper.printer.Flush();
        ASSERT_EQ(paper.sink.marks.size(), 2u) << c.inches;
        EXPECT_NEAR(paper.sink.marks[1].baseline - paper.sink.marks[0].baseline,
                    c.inches * paper.geometry.inch(), 1e-9);
    }
}

// ESC @ puts every mode back; ESC SI is condensed as SI alone is.
TEST(EscpPaper, ResetEndsEveryModeAndEscSiCondenses) {
    Paper paper;
    paper.printer.Feed(Bytes({27, 'l', 5, 27, 'E', 27, '4', 27,   '-', 1,  27, 'M', 15,
                              27, 'W', 1, 14, 'a', 27, '@', '\r', 'b', 27, 15, 'c'}));
    paper.printer.Flush();
    ASSERT_EQ(paper.sink.marks.size(), 3u);
    EXPECT_NEAR(paper.sink.marks[1].x, paper.Column(0), 1e-9) << "the left margin back at 0";
    const PrintStyle& reset = paper.sink.marks[1].style;
    EXPECT_TRUE(paper.sink.marks[0].style.bold && paper.sink.marks[0].style.italic &&
                paper.sink.marks[0].style.underline);
    EXPECT_FALSE(reset.bold || reset.italic || reset.underline || reset.doubleWidth);
    EXPECT_NEAR(reset.advance, paper.geometry.inch() / 10, 1e-9) << "pica";
    EXPECT_NEAR(paper.sink.marks[2].style.advance, paper.geometry.inch() / 17.14, 1e-9);
}

TEST(EscpPaper, AFullLineGoesOnTheNextAndAFullPageOnTheNextSheet) {
    Paper paper;
    paper.Feed(std::string(85, 'W'));
    ASSERT_EQ(paper.sink.marks.size(), 2u);
    EXPECT_EQ(paper.sink.marks[0].text, std::string(80, 'W'));
    EXPECT_EQ(paper.sink.marks[1].text, "WWWWW");
    EXPECT_NEAR(paper.sink.marks[1].baseline - paper.sink.marks[0].baseline, paper.Line(), 1e-9);
    // A line in double width ends where it is full: the rest is in the normal width.
    Paper wide;
    wide.Feed("\x0e" + std::string(45, 'W'));
    ASSERT_EQ(wide.sink.marks.size(), 2u);
    EXPECT_EQ(wide.sink.marks[0].text, std::string(40, 'W'));
    EXPECT_FALSE(wide.sink.marks[1].style.doubleWidth);
    EXPECT_NEAR(wide.sink.marks[1].style.advance, wide.geometry.inch() / 10, 1e-9);

    // A form feed ends the text before it on its sheet.
    Paper fed;
    fed.Feed(
        "abc\x0c"
        "d");
    ASSERT_EQ(fed.sink.marks.size(), 2u);
    EXPECT_EQ(fed.sink.marks[0].page, 0);
    EXPECT_EQ(fed.sink.marks[0].text, "abc");
    EXPECT_EQ(fed.sink.marks[1].page, 1);

    Paper pages;
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "L" + std::to_string(i) + "\r\n";
    pages.Feed(lines + "\x0c" + "After");
    const double bottom = pages.geometry.height - pages.geometry.margin;
    int lastPage = 0;
    for (const Mark& m : pages.sink.marks) {
        EXPECT_LE(m.baseline, bottom);
        EXPECT_GE(m.page, lastPage);
        lastPage = m.page;
    }
    const Mark* after = Find(pages, "After");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->page, pages.sink.marks[pages.sink.marks.size() - 2].page + 1);
    EXPECT_GE(lastPage, 2);
}

// The sheet is fed out as soon as no further line fits on it, whatever brought the pen there: a
// line feed, a screen copy, or a line spacing made wider after the last feed.
TEST(EscpPaper, TheSheetTurnsWhenTheNextLineNoLongerFits) {
    Paper probe;
    const int fit =
        static_cast<int>((probe.geometry.height - 2 * probe.geometry.margin) / probe.Line());
    struct Case {
        const char* name;
        std::string bytes;
        bool picture;  // a screen copy after the bytes
        int page;      // the sheet the pen is on at the end
    };
    const std::vector<Case> cases = {
        {"last_line_still_fits", "x" + std::string(static_cast<std::size_t>(fit - 1), '\n'), false,
         0},
        {"no_line_fits", "x" + std::string(static_cast<std::size_t>(fit), '\n'), false, 1},
        // 34 lines leave room for the copy (6 inches), but not for a line under it.
        {"nothing_fits_below_the_copy", "x\r" + std::string(34, '\n'), true, 1},
        {"copy_with_a_line_below", "x\r" + std::string(33, '\n'), true, 0},
        // 65 lines, then a spacing of one inch: the next line is on the next sheet.
        {"wider_spacing",
         "x" + std::string(65, '\n') +
             "\x1b"
             "3\xd8"
             "y",
         false, 1},
        {"wider_spacing_fits",
         "x" + std::string(64, '\n') +
             "\x1b"
             "3\xd8"
             "y",
         false, 0},
    };
    RgbImage screen;
    screen.width = 320;
    screen.height = 200;
    screen.pixels.assign(320 * 200, 0xFFFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paper paper;
        paper.printer.Feed(c.bytes);
        paper.printer.Flush();
        if (c.picture) paper.printer.PrintPicture(screen);
        EXPECT_EQ(paper.sink.page, c.page);
        for (const Mark& m : paper.sink.marks)
            EXPECT_LE(m.baseline, paper.geometry.height - paper.geometry.margin) << m.text;
    }
}

// On a sheet of whole lines (an inch of 72 points, 60 lines of 12 between the margins) a line
// that ends exactly at the bottom margin is still on the sheet.
TEST(EscpPaper, ALineEndingAtTheBottomMarginStaysOnTheSheet) {
    const PageGeometry whole{648, 792, 36};
    struct Case {
        const char* name;
        std::string bytes;
        int page;
    };
    const std::vector<Case> cases = {
        {"sixtieth line", "x" + std::string(59, '\n') + "y", 0},
        {"sixty-first line", "x" + std::string(60, '\n') + "y", 1},
        // Two lines' spacing set after the feed to the 59th: it ends at the margin too.
        {"wider spacing", "x" + std::string(58, '\n') + Bytes({27, '3', 72}) + "y", 0},
    };
    for (const Case& c : cases) {
        Paper paper{whole};
        paper.Feed(c.bytes);
        ASSERT_FALSE(paper.sink.marks.empty()) << c.name;
        EXPECT_EQ(paper.sink.marks.back().page, c.page) << c.name;
    }
    // A copy (6 inches, 36 lines) from the 24th line on leaves exactly one line below it.
    Paper copy{whole};
    copy.Feed("x\r" + std::string(23, '\n'));
    RgbImage screen;
    screen.width = 4;
    screen.height = 3;
    screen.pixels.assign(12, 0xFFFFFF);
    copy.printer.PrintPicture(screen);
    copy.Feed("y");
    EXPECT_EQ(copy.sink.marks.back().page, 0);
    // From the 25th it ends exactly at the bottom margin, still on the sheet.
    Paper lower{whole};
    lower.Feed("x\r" + std::string(24, '\n'));
    lower.printer.PrintPicture(screen);
    EXPECT_EQ(lower.sink.marks.back().page, 0);
}

TEST(EscpPaper, AScreenCopyTakesTheLineWidthBelowTheTextOrANewSheet) {
    Paper paper;
    RgbImage screen;
    screen.width = 320;
    screen.height = 200;
    screen.pixels.assign(320 * 200, 0xFFFFFF);
    paper.Feed("Valor");
    paper.printer.PrintPicture(screen);
    paper.Feed("below");
    ASSERT_EQ(paper.sink.marks.size(), 3u);
    const Mark& picture = paper.sink.marks[1];
    EXPECT_EQ(picture.text, "[picture]");
    EXPECT_NEAR(picture.width, paper.geometry.lineWidth(), 1e-9);
    EXPECT_NEAR(picture.height, picture.width * 3 / 4, 1e-9);
    EXPECT_GT(picture.baseline, paper.sink.marks[0].baseline) << "on the line after the text";
    EXPECT_GT(paper.sink.marks[2].baseline, picture.baseline + picture.height);
    EXPECT_NEAR(paper.sink.marks[2].x, paper.Column(0), 1e-9) << "from the left margin";
    EXPECT_EQ(paper.sink.marks[2].page, 0);

    // It starts at the left margin, as a line of text does; text printed left of a margin set
    // beyond the carriage stays on its line, beside the copy.
    Paper indented;
    indented.printer.Feed(Bytes({27, 'l', 5}) + "AB");
    indented.printer.PrintPicture(screen);
    ASSERT_EQ(indented.sink.marks.size(), 2u);
    EXPECT_EQ(indented.sink.marks[0].text, "AB");
    EXPECT_NEAR(indented.sink.marks[0].x, indented.Column(0), 1e-9);
    EXPECT_NEAR(indented.sink.marks[1].x, indented.Column(5), 1e-9);
    EXPECT_NEAR(indented.sink.marks[1].baseline, indented.geometry.margin, 1e-9);

    // A copy that would reach into the bottom margin goes on the next sheet.
    Paper nearlyFull;
    nearlyFull.Feed(std::string(36, '\n') + "x");
    nearlyFull.printer.PrintPicture(screen);
    EXPECT_EQ(nearlyFull.sink.marks.back().page, 1);

    Paper full;
    full.Feed(std::string(50, '\n') + "x");
    full.printer.PrintPicture(screen);
    EXPECT_EQ(full.sink.marks.back().page, 1);
    EXPECT_NEAR(full.sink.marks.back().baseline, full.geometry.margin, 1e-9);

    // A second copy does not fit below the first: it goes on the next sheet.
    Paper copies;
    copies.printer.PrintPicture(screen);
    copies.printer.PrintPicture(screen);
    ASSERT_EQ(copies.sink.marks.size(), 2u);
    EXPECT_EQ(copies.sink.marks[1].page, 1);

    // A picture without a dot prints nothing; one of a single dot is a copy.
    for (const auto& [wide, high, printed] :
         {std::tuple{0, 0, false}, {0, 2, false}, {2, 0, false}, {1, 1, true}}) {
        Paper paper;
        RgbImage picture;
        picture.width = wide;
        picture.height = high;
        picture.pixels.assign(static_cast<std::size_t>(wide * high), 0);
        paper.printer.PrintPicture(picture);
        EXPECT_EQ(paper.sink.marks.size(), printed ? 1u : 0u) << wide << "x" << high;
    }

    // A copy taller than a whole sheet goes on a fresh one as it is, never feeding sheets on.
    for (const auto& [before, page] : {std::pair{"", 0}, {"x\x0c", 1}, {"x", 1}}) {
        Paper shortSheets{PageGeometry{595.28, 300, 36}};
        shortSheets.Feed(before);
        shortSheets.printer.PrintPicture(screen);
        EXPECT_EQ(shortSheets.sink.marks.back().page, page) << before;
    }
}

}  // namespace
}  // namespace curvarium
