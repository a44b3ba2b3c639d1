#pragma once
// A program on the headless PC, started as far as the menu screen would be: display profile
// chosen from the adapter and the command-line letter, screen buffers allocated, a printer kept
// in memory. Tests then set the state they need and call one procedure.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "app/study_catalogue.h"
#include "core/program.h"
#include "graph/allocate_screen_buffers.h"
#include "graph/axes.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"
#include "platform/printing/printers.h"
#include "ui/graphics_mode.h"
#include "ui/parameter_input.h"

namespace curvarium::testing {

struct GraphSetup {
    GraphSetup(Adapter adapter = Adapter::Vga, std::string letter = {}, bool lowMemory = false)
        : adapter(adapter), letter(std::move(letter)), lowMemory(lowMemory) {}
    Adapter adapter;
    std::string letter;
    bool lowMemory;
};

inline std::vector<ScriptItem> Script(const std::string& keys) {
    ScriptParseResult parsed = ParseScript(keys);
    if (!parsed.ok) throw std::runtime_error("bad script: " + parsed.error);
    return parsed.items;
}

class GraphBench {
  public:
    explicit GraphBench(const std::string& keys, GraphSetup setup = {})
        : pc(PcSettings{setup.adapter, setup.lowMemory}),
          host(Script(keys)),
          program(pc, setup.letter) {
        pc.AttachHost(&host);
        auto memory = std::make_unique<MemoryPrinter>();
        printer = memory.get();
        pc.SetPrinter(std::move(memory));
        ChooseDisplayProfile(program);
        program.evalStatus = status::kAllocationGuard;
        AllocateScreenBuffers(program);
        if (setup.letter == "R") program.profile.pixelStep *= 2;
        program.evalStatus = status::kOk;
        FormatParameters(program);  // the parameter fields show the default axes
        // The program's catalogue without the procedures: the menu on its own.
        program.studies = StudyCatalogue();
        for (OneFunctionStudy study : program.studies.oneFunction) {
            study.run = nullptr;
            studyLines.push_back(study);
        }
        program.studies.oneFunction = studyLines;
        program.studies.intersection = nullptr;
        program.studies.area = nullptr;
    }

    // Runs a procedure; false when the script ran out while the program waited for a key.
    template <typename F>
    bool Run(F&& procedure) {
        try {
            procedure();
            return true;
        } catch (const RunEnded&) {
            return false;
        }
    }

    void SetFunction(int slot, const std::string& text) {
        program.params.fieldText[static_cast<std::size_t>(slot)] = text;
    }

    // A finished (or interrupted) plot made by hand: functions "X" in the given slots with
    // constant values over the plotted columns, and the axes on the graph screen.
    void HandMadePlot(const std::vector<std::pair<int, float>>& curves, float graphState = 2,
                      float plotColumn = 620) {
        SetGraphicsMode(program);
        DrawAxes(program);
        for (auto [slot, value] : curves) {
            SetFunction(slot, "X");
            for (int c = kFirstColumn; c <= kLastColumn; c += program.profile.pixelStep)
                program.columns.values.at(slot, c) = value;
        }
        program.plot.plottedCount = static_cast<float>(curves.size());
        program.plot.graphState = graphState;
        program.plot.plotColumn = plotColumn;
    }

    std::uint8_t Pixel(int x, int y) const { return pc.frame().Pixel(x, y); }
    std::string Row(int row) const {
        std::string line;
        for (int c = 1; c <= pc.text().columns(); ++c)
            line.push_back(static_cast<char>(pc.text().Cell(row, c).ch));
        return line;
    }
    // The row as UTF-8 with trailing blanks cut.
    std::string RowText(int row) const {
        std::string line = Row(row);
        std::size_t end = line.find_last_not_of(' ');
        return Utf8FromCp437(end == std::string::npos ? "" : line.substr(0, end + 1));
    }

    Pc pc;
    HeadlessHost host;
    Program program;
    MemoryPrinter* printer = nullptr;
    std::vector<OneFunctionStudy> studyLines;  // what program.studies.oneFunction shows
};

}  // namespace curvarium::testing
