/*
 * Rebuilds the printed lines from the bytes of each write and takes them through three states: the
 * opening, the list of functions and the body. A line is judged once its CR LF has come, so what
 * is still pending when printing stops is not judged. An ESC line in the body leads back to the
 * opening, as does a write that fails. Checking goes on after a fault, but only the first one is
 * kept.
 */
#include "soak/report_check.h"

#include <cctype>

namespace curvarium::soak {
namespace {

constexpr char kEsc = 27, kShiftOut = 14, kTab = 9;
// The brace list keeps the zero byte after 15 and 35 in the string; a plain literal turned into a
// string would end there.
const std::string kModeLine = std::string{kEsc, 'D', 15, 35, 0, kEsc, 'G'};
const std::string kEmphasisLine = std::string{kEsc, 'E'};

bool IsLetter(unsigned char c) {
    // Code page 437 letters with accents count as letters too ("inflexión").
    return std::isalpha(c) || c >= 128;
}

std::string Shown(const std::string& line) {
    std::string out;
    for (const char byte : line) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 32 && c < 127) {
            out.push_back(static_cast<char>(c));
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return "\"" + out + "\"";
}

}  // namespace

// A match counts only when no letter touches it, and the ends of the text count as no letter.
// "x=inf" is reported, but "inflexión" is not, since an l follows its first three letters. A text
// shorter than three characters never enters the loop.
bool HoldsNonFiniteWord(std::string_view text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        std::string word;
        for (std::size_t k = 0; k < 3; ++k)
            word.push_back(
                static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + k]))));
        if (word != "nan" && word != "inf") continue;
        const bool before = i > 0 && IsLetter(static_cast<unsigned char>(text[i - 1]));
        const bool after = i + 3 < text.size() && IsLetter(static_cast<unsigned char>(text[i + 3]));
        if (!before && !after) return true;
    }
    return false;
}

CheckingPrinter::CheckingPrinter(std::function<std::vector<std::string>()> functionTexts,
                                 std::optional<std::uint64_t> failAtByte)
    : functionTexts_(std::move(functionTexts)), failAtByte_(failAtByte) {}

// Later faults may only follow from the first, because the states go on from a line that did not
// fit.
void CheckingPrinter::Fault(const std::string& what) {
    if (fault_.empty()) fault_ = what;
}

bool CheckingPrinter::Write(std::string_view bytes) {
    std::string_view accepted = bytes;
    bool fails = false;
    // With a limit of 10 and 8 bytes taken, a write of 5 has its first 2 accepted and then fails.
    // From then on taken_ stays at 10, so any further write that is not empty is accepted with 0
    // bytes and fails too. A write that ends exactly at the limit still succeeds.
    if (failAtByte_ && taken_ + bytes.size() > *failAtByte_) {
        // The bytes before the fault reach the paper; the rest are lost.
        accepted = bytes.substr(
            0, static_cast<std::size_t>(*failAtByte_ - std::min(taken_, *failAtByte_)));
        fails = true;
    }
    taken_ += accepted.size();
    for (char c : accepted) {
        pending_.push_back(c);
        // The pair is sought in pending_ and not in bytes, as CR and LF may come in two separate
        // writes. A lone CR or LF stays in the line.
        if (pending_.size() >= 2 && pending_.compare(pending_.size() - 2, 2, "\r\n") == 0) {
            pending_.resize(pending_.size() - 2);
            TakeLine(pending_);
            pending_.clear();
        }
    }
    if (fails) {
        // The report in print ends here, whatever it was; the next one must open afresh.
        ++failures_;
        pending_.clear();
        state_ = State::Opening;
        openingLines_ = 0;
    }
    return !fails;
}

void CheckingPrinter::TakeLine(const std::string& line) {
    // With two empty lines before it, the ESC line goes on to the Opening case below with
    // openingLines_ at 2, as the mode line needs.
    if (state_ == State::Body && line.rfind(std::string{kEsc}, 0) == 0) {
        // A new report: the previous one must have ended with two empty lines, which were read as
        // the body's end and the new opening's first lines.
        if (openingLines_ < 2)
            Fault("a report opened before the previous one ended: " + Shown(line));
        state_ = State::Opening;
    }
    switch (state_) {
        case State::Opening:
            if (line.empty() && openingLines_ < 2) {
                ++openingLines_;
                return;
            }
            if (line == kModeLine && openingLines_ >= 2) {
                // The value 3 stands for two empty lines and the mode line; the ESC E line is
                // accepted at no other count.
                openingLines_ = 3;
                return;
            }
            if (line == kEmphasisLine && openingLines_ == 3) {
                ++reports_;
                // The texts are fetched anew for each report, since the menu may have changed
                // since the last one.
                expected_ = functionTexts_();
                nextFunction_ = 0;
                state_ = State::Functions;
                return;
            }
            Fault("a report does not open with its two empty lines and mode codes: " + Shown(line));
            openingLines_ = 0;
            return;
        case State::Functions:
            if (line.empty()) {
                if (nextFunction_ != expected_.size())
                    Fault("the report lists " + std::to_string(nextFunction_) + " of " +
                          std::to_string(expected_.size()) + " functions");
                state_ = State::Body;
                // The empty line that ends the list is also the first of the two that may open the
                // next report.
                emptyLinesInARow_ = 1;
                openingLines_ = 1;
                return;
            }
            // The bounds test comes first, so a surplus line is a fault and never an index past
            // the end. It is still counted, which makes the count at the end of the list differ as
            // well.
            if (nextFunction_ >= expected_.size() ||
                line != std::string(1, kShiftOut) + expected_[nextFunction_])
                Fault("function line " + Shown(line) + " is not the menu's text");
            ++nextFunction_;
            return;
        case State::Body:
            if (line.empty()) {
                ++emptyLinesInARow_;
                // More than two empty lines in a row count as two, so a body may end with extra
                // ones.
                openingLines_ = std::min(emptyLinesInARow_, 2);
                return;
            }
            emptyLinesInARow_ = 0;
            openingLines_ = 0;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const auto c = static_cast<unsigned char>(line[i]);
                const bool allowed = c >= 32 || c == kTab || (c == kShiftOut && i == 0);
                if (!allowed) Fault("a control byte inside a report line: " + Shown(line));
            }
            if (HoldsNonFiniteWord(line)) Fault("a number that is not finite: " + Shown(line));
            return;
    }
}

}  // namespace curvarium::soak
