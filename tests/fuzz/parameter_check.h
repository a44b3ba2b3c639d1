#pragma once
// What the plot-parameter fuzz target checks, shared with the test that replays the kept inputs.
// The input is a run of edits, one a line: the first byte chooses the axis field (1 to 6), the
// rest is the text put in it, whatever it holds; each edit is followed by ValidateParameters, as
// RETURN or an arrow would. After every edit the six numbers must lie in their ranges and the
// fields must show them.

#include <cmath>
#include <string>
#include <string_view>

#include "core/program.h"
#include "platform/pc/pc.h"
#include "ui/number_format.h"
#include "ui/parameter_input.h"

namespace curvarium::fuzz {

inline std::string CheckParameterEdits(std::string_view input) {
    Pc pc;
    Program program(pc);
    PlotParameters& p = program.params;
    SetDefaultParameters(p);
    FormatParameterTexts(p, p.fieldText);
    std::size_t at = 0;
    int edits = 0;
    while (at < input.size() && edits < 64) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        ++edits;
        const int field = 1 + static_cast<unsigned char>(line[0]) % 6;
        p.fieldText[static_cast<std::size_t>(field)] = std::string(line.substr(1));
        ValidateParameters(program);

        const float values[6] = {p.xLeft, p.xRight, p.xUnit, p.yLower, p.yUpper, p.yUnit};
        for (float v : values)
            if (!std::isfinite(v)) return "a parameter that is not finite";
        if (p.xLeft < -30000 || p.xLeft > 0) return "xLeft " + NumberText(p.xLeft);
        if (p.xRight < 0 || p.xRight > 30000) return "xRight " + NumberText(p.xRight);
        if (p.xLeft == 0 && p.xRight == 0) return "an X axis of no length";
        if (p.yLower < -30000 || p.yLower > 0) return "yLower " + NumberText(p.yLower);
        if (p.yUpper < 0 || p.yUpper > 30000) return "yUpper " + NumberText(p.yUpper);
        if (p.yLower == 0 && p.yUpper == 0) return "a Y axis of no length";
        // A unit typed in is at most 2000; one computed from a range can reach 60000 / 15 on the
        // X axis and 60000 / 8 on the Y axis.
        if (p.xUnit < 0 || p.xUnit > 4000) return "xUnit " + NumberText(p.xUnit);
        if (p.yUnit < 0 || p.yUnit > 7500) return "yUnit " + NumberText(p.yUnit);
        for (int f = 1; f <= 6; ++f)
            if (p.fieldText[static_cast<std::size_t>(f)] != NumberText(values[f - 1]))
                return "field " + std::to_string(f) + " does not show its number";
    }
    return {};
}

}  // namespace curvarium::fuzz
