#pragma once
// The paper side of a dot-matrix printer: interprets the ESC/P byte stream that a PC sends to its
// printer port (text in code page 437, carriage and line movements, print modes, tab stops) and
// lays it out on pages. What is printed goes to a sink as runs of text and pictures at their
// places on the page, so the layout can be tested without drawing anything.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/render.h"

namespace curvarium {

// An A4 sheet. All lengths are in points (1/72 inch). The printer's 8-inch line of 80 pica
// columns is scaled to fit between the margins, and its line spacing with it.
struct PageGeometry {
    double width = 595.28;
    double height = 841.89;
    double margin = 36.0;
    double lineWidth() const { return width - 2 * margin; }
    // One inch of the printer's own measures on this sheet.
    double inch() const { return lineWidth() / 8.0; }
};

struct PrintStyle {
    double advance = 0;  // width of one character cell, points
    double height = 0;   // height of a pica character cell, points
    bool doubleWidth = false;
    bool bold = false;  // emphasised or double-strike: both darken the print
    bool italic = false;
    bool underline = false;
    bool operator==(const PrintStyle&) const = default;
};

class PrintSink {
  public:
    virtual ~PrintSink() = default;
    // A run of characters (UTF-8) starting at x with its baseline at y, each cell style.advance
    // wide. Blanks come as they were sent, also a run of nothing else: the printer underlines
    // the blanks it prints (not the space that a tab or a move skips), and prints nothing else.
    virtual void Text(double x, double baseline, const std::string& utf8,
                      const PrintStyle& style) = 0;
    virtual void Picture(double x, double y, double width, double height,
                         const RgbImage& image) = 0;
    // The sheet is full or was ejected: the next marks go on a fresh one.
    virtual void NextPage() = 0;
};

class EscpInterpreter {
  public:
    explicit EscpInterpreter(PrintSink& sink, PageGeometry page = {});

    void Feed(std::string_view bytes);
    // A screen copy: printed from the left margin on the next line, as wide as the line and 4:3,
    // on a new sheet when the rest of this one is too short. Printing goes on below it.
    void PrintPicture(const RgbImage& image);
    // Ends the run of text in progress (the sink has everything printed so far).
    void Flush();

  private:
    void Control(std::uint8_t byte);
    void Escape(std::uint8_t command, std::string_view params);
    // How many parameter bytes follow ESC command, given those available; -1 = need more.
    static int ParameterLength(std::uint8_t command, std::string_view after);
    void Character(std::uint8_t code);
    void CarriageReturn();
    void LineFeed(double distance);
    void FormFeed();
    void Reset();
    double Pitch() const;  // current character width
    PrintStyle Style() const;
    double RightEdge() const;
    void MoveTo(double x);

    PrintSink& sink_;
    PageGeometry page_;
    std::string pending_;  // an escape sequence not yet complete

    // Carriage and paper.
    double x_ = 0;  // from the left edge of the sheet
    double y_ = 0;  // top of the current line
    double lineSpacing_ = 0;
    bool pageUsed_ = false;
    int leftMarginColumns_ = 0;
    int rightMarginColumns_ = 80;
    std::vector<int> tabColumns_;

    // Print modes.
    bool elite_ = false;
    bool condensed_ = false;
    bool doubleWidthLine_ = false;  // SO: until the end of the line
    bool doubleWidth_ = false;      // ESC W 1
    bool emphasised_ = false;
    bool doubleStrike_ = false;
    bool italic_ = false;
    bool underline_ = false;

    // The run being collected.
    std::string run_;
    double runX_ = 0;
    PrintStyle runStyle_;
};

}  // namespace curvarium
