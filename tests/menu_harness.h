#pragma once
// Runs the whole program, or one procedure, on the headless PC from a key script, and compares
// text shots with golden transcripts in tests/data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/program.h"
#include "golden_files.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"

namespace curvarium::testing {

// Title screen, credits and tagline each take one key.
inline constexpr const char* kThroughTitles = "{ENTER}{ENTER}{ENTER}";

class ScriptRun {
  public:
    explicit ScriptRun(std::string_view script, PcSettings settings = {},
                       std::string commandLine = {})
        : pc_(settings) {
        ScriptParseResult parsed = ParseScript(script);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        host_ = std::make_unique<HeadlessHost>(std::move(parsed.items));
        pc_.AttachHost(host_.get());
        program_ = std::make_unique<Program>(pc_, std::move(commandLine));
    }

    // Runs the whole program until it ends or the script runs out; returns the exit code.
    int RunAll() {
        try {
            RunProgram(*program_);
        } catch (const RunEnded& end) {
            ended_ = true;
            return end.exitCode();
        }
    }

    // Runs one procedure until it returns or the script runs out; true when it returned.
    template <typename Procedure>
    bool Run(Procedure&& procedure) {
        try {
            procedure(*program_);
            return true;
        } catch (const RunEnded&) {
            ended_ = true;
            return false;
        }
    }

    Pc& pc() { return pc_; }
    const Pc& pc() const { return pc_; }
    Program& program() { return *program_; }
    HeadlessHost& host() { return *host_; }

    std::string Shot(const std::string& name) const {
        auto it = host_->shots().find(name);
        EXPECT_NE(it, host_->shots().end()) << "no shot " << name;
        return it == host_->shots().end() ? std::string() : it->second;
    }
    // Row 1..25 of a shot.
    std::string ShotRow(const std::string& name, int row) const {
        std::istringstream in(Shot(name));
        std::string line;
        for (int r = 1; r <= row && std::getline(in, line); ++r) {
        }
        return line;
    }

  private:
    Pc pc_;
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<Program> program_;
    bool ended_ = false;
};

// The UTF-8 text of cells (row, column) onwards on the PC's current screen.
inline std::string CellsText(const Pc& pc, int row, int column, std::size_t count) {
    std::string cp;
    for (std::size_t i = 0; i < count; ++i)
        cp.push_back(static_cast<char>(pc.text().Cell(row, column + static_cast<int>(i)).ch));
    return Utf8FromCp437(cp);
}

// The UTF-8 text of a whole row of the PC's current screen, trailing blanks cut.
inline std::string RowText(const Pc& pc, int row) {
    std::string text = CellsText(pc, row, 1, static_cast<std::size_t>(pc.text().columns()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The colours of every cell, one line per row: the foreground as a base-32 digit (16 and more
// blink, so "u" is blinking yellow; "." on a blank, where it does not show), a blank, then the
// background as a hex digit.
inline std::string ColourShot(const Pc& pc) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
    const TextScreen& text = pc.text();
    std::string out;
    for (int row = 1; row <= text.rows(); ++row) {
        std::string fg, bg;
        for (int col = 1; col <= text.columns(); ++col) {
            const TextCell cell = text.Cell(row, col);
            fg.push_back(cell.ch == ' ' ? '.' : kDigits[(cell.fg & 15) + (cell.blink ? 16 : 0)]);
            bg.push_back(kDigits[cell.bg & 15]);
        }
        out += fg + " " + bg + "\n";
    }
    return out;
}

inline std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The UTF-8 text of a row from a 1-based column on.
inline std::string From(const std::string& row, std::size_t column) {
    std::size_t byte = 0;
    for (std::size_t c = 1; c < column && byte < row.size(); ++c) {
        ++byte;
        while (byte < row.size() && (static_cast<unsigned char>(row[byte]) & 0xC0) == 0x80) ++byte;
    }
    return row.substr(std::min(byte, row.size()));
}

// Compares a text shot with tests/data/NAME.txt; CURVARIUM_UPDATE_GOLDEN=1 rewrites the file
// (golden_files.h).
inline void ExpectGolden(const std::string& shot, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(CURVARIUM_TEST_DATA) / (name + ".txt");
    if (UpdatingGoldenFiles()) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << shot;
        NoteGoldenFileRewritten(path.string());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden transcript " << path;
    std::stringstream golden;
    golden << in.rdbuf();
    // Line by line, so that a failure names the row that differs.
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const std::vector<std::string> want = lines(golden.str()), got = lines(shot);
    EXPECT_EQ(got.size(), want.size()) << name << ": number of rows";
    for (std::size_t row = 0; row < want.size() && row < got.size(); ++row)
        EXPECT_EQ(got[row], want[row]) << name << ": row " << row + 1;
}

}  // namespace curvarium::testing
