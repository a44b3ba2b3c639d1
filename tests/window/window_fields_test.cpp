// The window's fields from an exercise file (--open) and from its last run (--last): the menu
// shows them, and leaving keeps them in the state folder, written whole.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/entry/window_fields.h"
#include "app/launch.h"
#include "platform/headless/script.h"
#include "platform/pc/cp437.h"
#include "platform/printing/printers.h"
#include "platform/sdl/sdl_host.h"

namespace curvarium {
namespace {

namespace fs = std::filesystem;

// The cells of a row from column to last, blanks at the end cut.
std::string RowFrom(const Pc& pc, int row, int column, int last) {
    std::string cp;
    for (int c = column; c <= last; ++c) cp.push_back(static_cast<char>(pc.text().Cell(row, c).ch));
    cp.erase(cp.find_last_not_of(' ') + 1);
    return Utf8FromCp437(cp);
}

// The window fed the keys of a script at its key waits; at the first wait after them it notes
// two of the menu's fields and closes.
class KeysThenClose : public Host {
  public:
    KeysThenClose(SdlHost& window, const std::string& keys) : window_(window) {
        for (const ScriptItem& item : ParseScript(keys).items) keys_.push_back(item.key);
    }
    void Poll(Pc& pc) override { window_.Poll(pc); }
    void Delay(Pc& pc, double ms) override { window_.Delay(pc, ms); }
    void Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) override {
        if (next_ < keys_.size()) {
            window_.Poll(pc);
            pc.PushKey(keys_[next_++]);
            return;
        }
        xLeft = RowFrom(pc, 6, 57, 63);
        function = RowFrom(pc, 14, 25, 74);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        window_.Wait(pc, deadlineMs);
    }
    std::uint64_t NowMs() override { return window_.NowMs(); }
    void Beep(Pc& pc) override { window_.Beep(pc); }

    std::string xLeft, function;  // the fields X left and F(x) as the menu shows them

  private:
    SdlHost& window_;
    std::vector<Key> keys_;
    std::size_t next_ = 0;
};

class WindowFields : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder_ = fs::temp_directory_path() /
                  ("curvarium-fields-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // One window run from the settings through the keys; the host that saw the menu.
    std::unique_ptr<KeysThenClose> Run(LaunchSettings settings, const std::string& keys) {
        std::vector<std::string> notes;
        EXPECT_EQ(OpenFields(settings, notes), std::nullopt);
        EXPECT_TRUE(notes.empty());
        settings.fields.atEnd = KeepFields;
        std::string error;
        std::unique_ptr<SdlHost> window = CreateSdlHost(error);
        EXPECT_TRUE(window) << error;
        auto host = std::make_unique<KeysThenClose>(*window, keys);
        RunLaunched(*host, settings,
                    [](Pc& pc) { pc.SetPrinter(std::make_unique<MemoryPrinter>()); });
        return host;
    }

    fs::path folder_;
};

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(WindowFields, OpenFillsTheMenuAndLeavingKeepsThemForLast) {
    const fs::path exercise = folder_ / "ejercicio.curvarium";
    std::ofstream(exercise) << "# Ejercicio 1\nF = x^2-2\nxleft = -5\n";
    LaunchSettings opening;
    opening.openPath = exercise.string();
    auto first = Run(opening, "{ENTER}{ENTER}{ENTER}");
    EXPECT_EQ(first->function, "X^2-2");
    EXPECT_EQ(first->xLeft, "-5");

    // Only the state file is there: nothing half-written beside it.
    const fs::path kept = folder_ / "state" / "curvarium" / "campos.curvarium";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kept.parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"campos.curvarium"});
    const std::string state = Contents(kept);
    EXPECT_NE(state.find("\nF = X^2-2\n"), std::string::npos) << state;
    EXPECT_NE(state.find("\nxunit = .8333\n"), std::string::npos) << state;

    // The next run with --last: the fields as the first left them, with what it typed.
    LaunchSettings reopening;
    reopening.openLast = true;
    auto second = Run(reopening, "{ENTER}{ENTER}{ENTER}+1");
    EXPECT_EQ(second->function, "+1X^2-2");
    EXPECT_EQ(second->xLeft, "-5");
    EXPECT_NE(Contents(kept).find("\nF = +1X^2-2\n"), std::string::npos) << Contents(kept);
}

// The kept fields come back only when asked for: a plain start leaves the menu as it always was.
TEST_F(WindowFields, APlainStartDoesNotReopenTheKeptFields) {
    const fs::path kept = folder_ / "state" / "curvarium" / "campos.curvarium";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "F = X^3\nxleft = -2\n";
    auto run = Run(LaunchSettings{}, "{ENTER}{ENTER}{ENTER}");
    EXPECT_EQ(run->function, "");
    EXPECT_NE(run->xLeft, "-2");
}

TEST_F(WindowFields, WithoutOpenOrLastTheFieldsAreKeptToo) {
    auto run = Run(LaunchSettings{}, "{ENTER}{ENTER}{ENTER}x");
    EXPECT_EQ(run->function, "X");
    EXPECT_NE(Contents(folder_ / "state" / "curvarium" / "campos.curvarium").find("\nF = X\n"),
              std::string::npos);
}

TEST_F(WindowFields, AnExerciseFileThatCannotBeReadIsRefused) {
    LaunchSettings settings;
    settings.openPath = (folder_ / "nada.curvarium").string();
    std::vector<std::string> notes;
    EXPECT_EQ(OpenFields(settings, notes).value_or(""),
              "cannot open " + settings.openPath + ": No such file or directory");
}

}  // namespace
}  // namespace curvarium
