#include "soak/invariants.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/pc/cp437.h"
#include "soak/report_check.h"
#include "soak/soak_findings.h"
#include "ui/number_format.h"
#include "ui/parameter_input.h"

namespace curvarium::soak {
namespace {

// "nan" or "inf" written by a number format come in lower case; the user's own texts are taken
// in upper case, so a lower-case word can only come from the program.
std::string LowerCaseNonFiniteRow(const Pc& pc) {
    const TextScreen& text = pc.text();
    for (int row = 1; row <= text.rows(); ++row) {
        std::string line = CellsAt(pc, row, 1, text.columns());
        std::string lower;
        for (char c : line) lower.push_back(c >= 'A' && c <= 'Z' ? ' ' : c);
        if (HoldsNonFiniteWord(lower))
            return "row " + std::to_string(row) + ": " + Utf8FromCp437(line);
    }
    return {};
}

}  // namespace

std::string MenuShowsFieldTexts(const Program& program) {
    const Pc& pc = program.pc;
    const auto& fields = MenuFields();
    for (int f = 1; f <= kFieldCount; ++f) {
        const MenuField& field = fields[static_cast<std::size_t>(f)];
        const std::string& text = program.params.fieldText[static_cast<std::size_t>(f)];
        const int cells = 80 - field.firstColumn;  // up to the frame
        std::string want =
            text.size() < static_cast<std::size_t>(cells)
                ? text + std::string(static_cast<std::size_t>(cells) - text.size(), ' ')
                : text.substr(0, static_cast<std::size_t>(cells));
        std::string shown = CellsAt(pc, field.row, field.firstColumn, cells);
        if (shown != want)
            return "field " + std::to_string(f) + " holds \"" + Utf8FromCp437(text) +
                   "\" but the screen shows \"" + Utf8FromCp437(shown) + "\"";
    }
    const std::uint8_t bar = static_cast<std::uint8_t>(Cp437("│")[0]);
    for (int row = 2; row <= 24; ++row)
        if (pc.ReadCell(row, 1) != bar || pc.ReadCell(row, 80) != bar)
            return "the frame is broken on row " + std::to_string(row);
    return {};
}

// The axis values the graph is drawn from, whatever was typed: each end on its side of the
// origin within 30000, not both ends 0, a unit from 0 up to what a range of 60000 gives.
std::string AxesOutOfRange(const PlotParameters& p) {
    auto in = [](float v, float low, float high) {
        return std::isfinite(v) && v >= low && v <= high;
    };
    if (!in(p.xLeft, -30000, 0) || !in(p.xRight, 0, 30000) || (p.xLeft == 0 && p.xRight == 0))
        return "X axis from " + NumberText(p.xLeft) + " to " + NumberText(p.xRight);
    if (!in(p.yLower, -30000, 0) || !in(p.yUpper, 0, 30000) || (p.yLower == 0 && p.yUpper == 0))
        return "Y axis from " + NumberText(p.yLower) + " to " + NumberText(p.yUpper);
    if (!in(p.xUnit, 0, 4000)) return "X unit " + NumberText(p.xUnit);
    if (!in(p.yUnit, 0, 7500)) return "Y unit " + NumberText(p.yUnit);
    return {};
}

// The menu's keys that open something else (help, calculator, shell, leaving) or only move the
// cursor within a field: whatever follows them, the field texts stay as they are.
bool LeavesTheTextsAlone(const Key& key) {
    if (key.extended)
        return key.code == scan::kF1 || key.code == scan::kF5 || key.code == scan::kF9 ||
               key.code == scan::kF10 || key.code == scan::kLeft || key.code == scan::kRight ||
               key.code == scan::kHome || key.code == scan::kEnd || key.code == scan::kPgUp ||
               key.code == scan::kPgDn;
    return key.code == ch::kCtrlA || key.code == ch::kCtrlL || key.code == ch::kCtrlS;
}

void Invariants::AtWait(const Program& program, std::optional<Key> keyBefore) {
    const Pc& pc = program.pc;
    if (std::string axes = AxesOutOfRange(program.params); !axes.empty())
        throw SoakFinding("axes", axes);
    const ScreenContext context = ContextOf(pc);
    if (pc.scrollCount() != 0) throw SoakFinding("scroll", "the screen scrolled");
    if (std::string row = LowerCaseNonFiniteRow(pc); !row.empty())
        throw SoakFinding("non-finite number", row);

    // Every key wait says what it asks for, so that a host can offer its keys by their names
    // (the page's key bar) and a screen reader can say where the student is.
    if (!pc.keyPromptFresh() || pc.keyPrompt().keys.empty())
        throw SoakFinding("key prompt", std::string("a wait on the ") + ContextName(context) +
                                            " names no keys (\"" + pc.keyPrompt().screen + "\")");

    const std::uint64_t now = program.pc.NowMs();
    if (started_ && now < clockMs_) throw SoakFinding("clock", "the clock went back");
    clockMs_ = now;

    // The texts are set up when the menu first shows; after that only its keys change them.
    const bool editingKey =
        previous_ == ScreenContext::Initialise ||
        (previous_ == ScreenContext::Menu && !(keyBefore && LeavesTheTextsAlone(*keyBefore)));
    if (menuSeen_ && program.params.fieldText != fields_ && !editingKey) {
        std::string which;
        for (int f = 1; f <= kFieldCount; ++f)
            if (program.params.fieldText[static_cast<std::size_t>(f)] !=
                fields_[static_cast<std::size_t>(f)])
                which += " " + std::to_string(f) + ": \"" +
                         Utf8FromCp437(fields_[static_cast<std::size_t>(f)]) + "\" -> \"" +
                         Utf8FromCp437(program.params.fieldText[static_cast<std::size_t>(f)]) +
                         "\"";
        throw SoakFinding("field texts", std::string("changed by a key on the ") +
                                             ContextName(previous_) + ":" + which);
    }
    if (context == ScreenContext::Menu) {
        if (std::string fault = MenuShowsFieldTexts(program); !fault.empty())
            throw SoakFinding("menu screen", fault);
    }
    // The studies work on the stored columns: only drawing a graph (from the menu, or going on
    // with one that was stopped) may change them.
    const auto& values = program.columns.values;
    const bool plotting =
        previous_ == ScreenContext::Menu || graphState_ != 2 || program.plot.graphState != 2;
    if (menuSeen_ && !plotting &&
        std::memcmp(&values.cells, &values_.cells, sizeof values.cells) != 0)
        throw SoakFinding("column values", std::string("changed by a key on the ") +
                                               ContextName(previous_) + " of a finished graph");
    const PlotParameters& p = program.params;
    const std::array<float, 6> axes = {p.xLeft, p.xRight, p.xUnit, p.yLower, p.yUpper, p.yUnit};
    if (menuSeen_ && axes != axes_ && previous_ != ScreenContext::Menu &&
        previous_ != ScreenContext::Initialise)
        throw SoakFinding("axes", std::string("changed by a key on the ") + ContextName(previous_));

    if (context == ScreenContext::Menu) menuSeen_ = true;
    fields_ = program.params.fieldText;
    axes_ = axes;
    values_ = values;
    graphState_ = program.plot.graphState;
    previous_ = context;
    started_ = true;
}

}  // namespace curvarium::soak
