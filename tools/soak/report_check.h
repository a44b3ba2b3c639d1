#pragma once
// The soak's printer: it can fail at a chosen byte, and it checks that every byte it takes
// belongs to a well-formed report. A report opens with two empty lines and the mode line (ESC D
// tab stops, ESC G, then ESC E), lists the functions that are on the menu as double-width lines,
// and goes on with lines of text, tabs and double-width marks only, ended by CR LF. A printer
// that fails ends the report it was printing; the next one starts afresh.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/peripherals.h"

namespace curvarium::soak {

class CheckingPrinter : public PrinterPort {
  public:
    // functionTexts gives the non-empty function texts as they are when a report opens.
    // failAtByte: the printer stops answering once it has taken that many bytes.
    CheckingPrinter(std::function<std::vector<std::string>()> functionTexts,
                    std::optional<std::uint64_t> failAtByte);

    bool Write(std::string_view bytes) override;

    // The first fault found in what was received, or empty.
    const std::string& fault() const { return fault_; }
    std::uint64_t bytesTaken() const { return taken_; }
    int reportsOpened() const { return reports_; }
    int failures() const { return failures_; }

  private:
    enum class State { Opening, Functions, Body };
    void TakeLine(const std::string& line);
    void Fault(const std::string& what);

    std::function<std::vector<std::string>()> functionTexts_;
    std::optional<std::uint64_t> failAtByte_;
    std::uint64_t taken_ = 0;
    std::string pending_;  // bytes of a line not yet ended
    State state_ = State::Opening;
    int openingLines_ = 0;
    std::vector<std::string> expected_;
    std::size_t nextFunction_ = 0;
    int emptyLinesInARow_ = 0;
    int reports_ = 0;
    int failures_ = 0;
    std::string fault_;
};

// True when the text holds "nan" or "inf" as a word of its own (any case), the way a number
// that is not finite would be written.
bool HoldsNonFiniteWord(std::string_view text);

}  // namespace curvarium::soak
