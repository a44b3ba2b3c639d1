#include "platform/printing/escp_interpreter.h"

#include <algorithm>

#include "platform/pc/cp437.h"

namespace curvarium {
namespace {

constexpr std::uint8_t kEsc = 27;
// The printer's defaults: tab stops every 8 columns, up to 32 of them.
constexpr int kDefaultTabEvery = 8;
constexpr std::size_t kMaxTabs = 32;
// A little slack so that positions computed along different paths compare equal.
constexpr double kSlack = 1e-6;

int ParameterByte(std::string_view params, std::size_t at) {
    return at < params.size() ? static_cast<std::uint8_t>(params[at]) : 0;
}

// "1" and 1 both switch a mode on; "0" and 0 off (the printers take either).
bool SwitchOn(int n) {
    return n == 1 || n == '1';
}

}  // namespace

EscpInterpreter::EscpInterpreter(PrintSink& sink, PageGeometry page) : sink_(sink), page_(page) {
    Reset();
    x_ = page_.margin;
    y_ = page_.margin;
}

void EscpInterpreter::Reset() {
    lineSpacing_ = page_.inch() / 6;
    leftMarginColumns_ = 0;
    rightMarginColumns_ = 80;
    elite_ = condensed_ = doubleWidthLine_ = doubleWidth_ = false;
    emphasised_ = doubleStrike_ = italic_ = underline_ = false;
    tabColumns_.clear();
    for (int c = kDefaultTabEvery; c < 80; c += kDefaultTabEvery) tabColumns_.push_back(c);
}

double EscpInterpreter::Pitch() const {
    const double inch = page_.inch();
    if (condensed_) return elite_ ? inch / 20 : inch / 17.14;
    return elite_ ? inch / 12 : inch / 10;
}

PrintStyle EscpInterpreter::Style() const {
    PrintStyle style;
    const bool wide = doubleWidth_ || doubleWidthLine_;
    style.advance = Pitch() * (wide ? 2 : 1);
    style.height = page_.inch() / 6;
    style.doubleWidth = wide;
    style.bold = emphasised_ || doubleStrike_;
    style.italic = italic_;
    style.underline = underline_;
    return style;
}

double EscpInterpreter::RightEdge() const {
    return page_.margin + std::min(page_.lineWidth(), rightMarginColumns_ * page_.inch() / 10);
}

void EscpInterpreter::Flush() {
    if (run_.empty()) return;
    // Whole, its blanks too: an underlined blank is printed, and a run parted anywhere reads as
    // the same characters in the same cells.
    sink_.Text(runX_, y_ + runStyle_.height * 0.78, run_, runStyle_);
    run_.clear();
}

void EscpInterpreter::MoveTo(double x) {
    x_ = std::clamp(x, page_.margin + leftMarginColumns_ * page_.inch() / 10, RightEdge());
}

void EscpInterpreter::CarriageReturn() {
    MoveTo(0);
}

void EscpInterpreter::LineFeed(double distance) {
    Flush();
    doubleWidthLine_ = false;
    y_ += distance;
    if (y_ + lineSpacing_ > page_.height - page_.margin + kSlack) FormFeed();
}

void EscpInterpreter::FormFeed() {
    Flush();
    sink_.NextPage();
    pageUsed_ = false;
    y_ = page_.margin;
}

void EscpInterpreter::Character(std::uint8_t code) {
    PrintStyle style = Style();
    // A full line is printed and the rest goes on the next one.
    if (x_ + style.advance > RightEdge() + kSlack) {
        CarriageReturn();
        LineFeed(lineSpacing_);
        style = Style();
    }
    if (y_ + lineSpacing_ > page_.height - page_.margin + kSlack) FormFeed();
    const double runEnd = runX_ + style.advance * static_cast<double>(Utf8Length(run_));
    // A run ends where the print mode or the carriage's place changes (a line feed, a form feed
    // and a picture end it before the paper moves).
    if (!run_.empty() && (!(style == runStyle_) || std::abs(runEnd - x_) > kSlack)) Flush();
    if (run_.empty()) {
        runX_ = x_;
        runStyle_ = style;
    }
    AppendUtf8(run_, code == ' ' ? U' ' : UnicodeFromCp437(code));
    x_ += style.advance;
    pageUsed_ = true;
}

void EscpInterpreter::Control(std::uint8_t byte) {
    switch (byte) {
        case 8:  // BS: back one character
            MoveTo(x_ - Style().advance);
            break;
        case 9: {  // HT: to the next tab stop right of the carriage, if there is one
            const double left = page_.margin + leftMarginColumns_ * page_.inch() / 10;
            for (int column : tabColumns_) {
                const double at = left + column * page_.inch() / 10;
                if (at > x_ + kSlack) {
                    if (at <= RightEdge() + kSlack) MoveTo(at);
                    break;
                }
            }
            break;
        }
        case 10:  // LF
        case 11:  // VT (no vertical tabs are set: a line feed)
            LineFeed(lineSpacing_);
            break;
        case 12:  // FF
            FormFeed();
            break;
        case 13:  // CR
            CarriageReturn();
            break;
        case 14:  // SO: this line in double width
            doubleWidthLine_ = true;
            break;
        case 15:  // SI: condensed
            condensed_ = true;
            break;
        case 18:  // DC2: condensed off
            condensed_ = false;
            break;
        case 20:  // DC4: the line's double width off
            doubleWidthLine_ = false;
            break;
        default:  // NUL, BEL, CAN, DEL and the rest print nothing
            break;
    }
}

int EscpInterpreter::ParameterLength(std::uint8_t command, std::string_view after) {
    auto need = [&](std::size_t n) { return after.size() >= n ? static_cast<int>(n) : -1; };
    auto untilZero = [&](std::size_t from, std::size_t most) {
        for (std::size_t i = from; i < after.size(); ++i)
            if (after[i] == 0 || i + 1 - from >= most) return static_cast<int>(i + 1);
        return -1;
    };
    auto columns = [&](std::size_t at) {
        return static_cast<std::size_t>(ParameterByte(after, at)) +
               256 * static_cast<std::size_t>(ParameterByte(after, at + 1));
    };
    switch (command) {
        case 'D':  // horizontal tabs, ended by 0
            return untilZero(0, kMaxTabs + 1);
        case 'B':  // vertical tabs, ended by 0
            return untilZero(0, 17);
        case 'b':  // vertical tabs of a channel
            return after.empty() ? -1 : untilZero(1, 17);
        case '3':
        case 'A':
        case 'J':
        case 'j':
        case 'Q':
        case 'l':
        case 'W':
        case '-':
        case '!':
        case 't':
        case 'R':
        case 'x':
        case 'k':
        case 'p':
        case 'S':
        case 'U':
        case 's':
        case 'w':
        case 'r':
        case 'a':
        case ' ':
        case 'N':
        case '/':
        case 'I':
        case 'i':
        case 'm':
        case '+':
        case 'q':
        case '%':
        case 'h':
            return need(1);
        case 'C':  // page length in lines, or ESC C 0 n in inches
            if (after.empty()) return -1;
            return after[0] == 0 ? need(2) : 1;
        case '$':
        case '\\':
        case 'c':
        case 'f':
        case '?':
            return need(2);
        case ':':
            return need(3);
        case 'K':
        case 'L':
        case 'Y':
        case 'Z':  // bit images: n1 n2, then one byte a column
            if (after.size() < 2) return -1;
            return need(2 + columns(0));
        case '*': {  // bit image in mode m: 8-dot modes one byte a column, 24-dot three
            if (after.size() < 3) return -1;
            const int m = ParameterByte(after, 0);
            const std::size_t perColumn = m >= 32 ? 3 : 1;
            return need(3 + columns(1) * perColumn);
        }
        case '^':  // 9-pin graphics: two bytes a column
            if (after.size() < 3) return -1;
            return need(3 + columns(1) * 2);
        case '(':  // ESC ( X nL nH data
            if (after.size() < 3) return -1;
            return need(3 + columns(1));
        case '&':  // user-defined characters: the header only; their data prints as text
            return need(3);
        default:
            return 0;
    }
}

void EscpInterpreter::Escape(std::uint8_t command, std::string_view params) {
    const int n = ParameterByte(params, 0);
    const double inch = page_.inch();
    switch (command) {
        case '@':
            Reset();
            break;
        case 'E':
        case 'F':
            emphasised_ = command == 'E';
            break;
        case 'G':
        case 'H':
            doubleStrike_ = command == 'G';
            break;
        case '4':
        case '5':
            italic_ = command == '4';
            break;
        case '-':
            underline_ = SwitchOn(n);
            break;
        case 'W':
            doubleWidth_ = SwitchOn(n);
            break;
        case 14:  // ESC SO
            doubleWidthLine_ = true;
            break;
        case 15:  // ESC SI
            condensed_ = true;
            break;
        case 'M':
        case 'P':
            elite_ = command == 'M';
            break;
        case '!':  // all the modes at once
            elite_ = (n & 1) != 0;
            condensed_ = (n & 4) != 0;
            emphasised_ = (n & 8) != 0;
            doubleStrike_ = (n & 16) != 0;
            doubleWidth_ = (n & 32) != 0;
            italic_ = (n & 64) != 0;
            underline_ = (n & 128) != 0;
            break;
        case 'D': {  // tab stops at the columns listed, ascending, until 0
            tabColumns_.clear();
            for (char c : params) {
                const int column = static_cast<std::uint8_t>(c);
                if (column == 0 || (!tabColumns_.empty() && column <= tabColumns_.back())) break;
                tabColumns_.push_back(column);
            }
            break;
        }
        case '0':
            lineSpacing_ = inch / 8;
            break;
        case '1':
            lineSpacing_ = inch * 7 / 72;
            break;
        case '2':
            lineSpacing_ = inch / 6;
            break;
        case '3':
            lineSpacing_ = inch * n / 216;
            break;
        case 'A':
            lineSpacing_ = inch * n / 72;
            break;
        case '+':
            lineSpacing_ = inch * n / 360;
            break;
        case 'J':  // feed now, without a carriage return
            LineFeed(inch * n / 216);
            break;
        case 'l':
            leftMarginColumns_ = std::min(n, rightMarginColumns_ - 1);
            break;
        case 'Q':
            rightMarginColumns_ = std::clamp(n, leftMarginColumns_ + 1, 80);
            break;
        case '$':  // absolute position in 1/60 inch from the left margin
            MoveTo(page_.margin + leftMarginColumns_ * inch / 10 +
                   inch * (n + 256 * ParameterByte(params, 1)) / 60);
            break;
        case '\\': {  // relative position in 1/120 inch, signed
            const int units = static_cast<std::int16_t>(n + 256 * ParameterByte(params, 1));
            MoveTo(x_ + inch * units / 120);
            break;
        }
        default:  // everything else changes nothing that this paper shows
            break;
    }
}

void EscpInterpreter::Feed(std::string_view bytes) {
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (!pending_.empty()) {
            pending_ += c;
            if (pending_.size() < 2) continue;
            const std::string_view after = std::string_view(pending_).substr(2);
            const int length = ParameterLength(static_cast<std::uint8_t>(pending_[1]), after);
            if (length < 0 || after.size() < static_cast<std::size_t>(length)) continue;
            const std::string sequence = std::move(pending_);
            pending_.clear();
            Escape(static_cast<std::uint8_t>(sequence[1]),
                   std::string_view(sequence).substr(2, static_cast<std::size_t>(length)));
            continue;
        }
        if (byte == kEsc) {
            pending_.assign(1, c);
        } else if (byte < 32 || byte == 127) {
            Control(byte);
        } else {
            Character(byte);
        }
    }
}

void EscpInterpreter::PrintPicture(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return;
    Flush();
    const double left = page_.margin + leftMarginColumns_ * page_.inch() / 10;
    if (x_ > left + kSlack) LineFeed(lineSpacing_);
    const double width = RightEdge() - left;
    const double height = width * 3 / 4;
    if (y_ + height > page_.height - page_.margin + kSlack && pageUsed_) FormFeed();
    sink_.Picture(left, y_, width, height, image);
    pageUsed_ = true;
    x_ = left;
    y_ += height;
    if (y_ + lineSpacing_ > page_.height - page_.margin + kSlack) FormFeed();
}

}  // namespace curvarium
