#pragma once
// Whole runs of the program for the study tests: a key script from the menu screen on, in one of
// the display modes, with the printer kept in memory; and the bytes of a one-function report.

#include <memory>
#include <string>
#include <vector>

#include "menu_harness.h"
#include "platform/pc/cp437.h"
#include "platform/printing/printers.h"
#include "report_bytes.h"

namespace curvarium::testing {

struct Mode {
    const char* name;
    Adapter adapter;
    const char* letter;
    int statusRow;
    int promptColumn;
    int studyColour;
};

inline const Mode kVga{"Vga", Adapter::Vga, "", 30, 67, 12};
inline const Mode kEga{"Ega", Adapter::Ega, "", 25, 67, 12};
inline const Mode kCga320{"Cga320", Adapter::Cga, "", 25, 27, 2};
inline const Mode kCga640{"Cga640", Adapter::Cga, "2", 25, 67, 1};

// The keys that type new ends of the X axis over the default ones, from F(x) and back to it.
inline std::string XAxisKeys(const std::string& left, const std::string& right) {
    return "{UP}{UP}{UP}{UP}{UP}{UP}{DEL}{DEL}{DEL}{DEL}" + left + "{DOWN}{DEL}{DEL}{DEL}" + right +
           "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}";
}

// One whole run from a script (the title keys are added in front), to the end of the script.
class StudyRun {
  public:
    explicit StudyRun(const std::string& keys, const Mode& mode = kVga)
        : run_(std::string(kThroughTitles) + keys, PcSettings{mode.adapter}, mode.letter) {
        auto memory = std::make_unique<MemoryPrinter>();
        printer_ = memory.get();
        run_.pc().SetPrinter(std::move(memory));
        run_.RunAll();
    }
    std::string Printed() const { return printer_->output; }
    std::string ShotRow(const std::string& name, int row) const { return run_.ShotRow(name, row); }
    const Pc& pc() const { return run_.pc(); }
    Program& program() { return run_.program(); }

  private:
    MemoryPrinter* printer_ = nullptr;
    mutable ScriptRun run_;
};

// The bytes of the report of one function after a study: its list and the error line.
inline std::string Report(const std::string& function, const std::string& header,
                          const std::vector<std::string>& lines, const std::string& dx,
                          const std::string& dy) {
    std::string out = ReportHead({function}) + "\x0e" + Cp437(header) + kCrLf + kCrLf;
    for (const std::string& line : lines) out += Cp437(line) + kCrLf;
    out += kCrLf + kCrLf + Cp437("Error: δx = ±" + dx + "     δy = ±" + dy) + kCrLf + kCrLf;
    return out;
}

}  // namespace curvarium::testing
