#pragma once
// A fresh program over a fresh headless PC, driven by a key script.

#include <memory>
#include <string>

#include "core/program.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/pc.h"

namespace curvarium::testing {

struct Rig {
    explicit Rig(const std::string& keys = {}, PcSettings settings = {}, std::string letter = {})
        : pc(settings), host(ParseScript(keys).items), program(pc, std::move(letter)) {
        pc.AttachHost(&host);
    }
    // The text of row `row` (UTF-8, trailing blanks cut).
    std::string Row(int row) const {
        std::string all = TextShot(pc);
        std::size_t start = 0;
        for (int r = 1; r < row; ++r) start = all.find('\n', start) + 1;
        return all.substr(start, all.find('\n', start) - start);
    }

    Pc pc;
    HeadlessHost host;
    Program program;
};

}  // namespace curvarium::testing
