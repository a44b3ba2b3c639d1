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
#include "keys_then_close.h"
#include "platform/printing/printers.h"
#include "platform/sdl/sdl_host.h"
#include "scratch_folder.h"

namespace curvarium {
namespace {

namespace fs = std::filesystem;

class WindowFields : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder_ = testing::MakeScratchFolder("curvarium-fields");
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
        if (!window) {
            ADD_FAILURE() << error;
            return nullptr;
        }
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
    ASSERT_TRUE(first);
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
    ASSERT_TRUE(second);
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
    ASSERT_TRUE(run);
    EXPECT_EQ(run->function, "");
    EXPECT_NE(run->xLeft, "-2");
}

// Closed during the title screens, before the menu had any fields: the fields kept by an
// earlier run stay as they were.
TEST_F(WindowFields, AWindowClosedBeforeTheMenuKeepsNothing) {
    const fs::path kept = folder_ / "state" / "curvarium" / "campos.curvarium";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "F = X^3\n";
    ASSERT_TRUE(Run(LaunchSettings{}, "{ENTER}"));
    EXPECT_EQ(Contents(kept), "F = X^3\n");
}

TEST_F(WindowFields, WithoutOpenOrLastTheFieldsAreKeptToo) {
    auto run = Run(LaunchSettings{}, "{ENTER}{ENTER}{ENTER}x");
    ASSERT_TRUE(run);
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

// Asked for the last run's fields before any run left them, the program says so and starts as
// it always has.
TEST_F(WindowFields, NoLastRunIsSaidAndTheStartGoesOn) {
    LaunchSettings settings;
    settings.openLast = true;
    std::vector<std::string> notes;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(OpenFields(settings, notes), std::nullopt);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.rfind("curvarium: no fields of a last run to reopen (", 0), 0u) << errors;
    EXPECT_TRUE(settings.fields.startValues.empty());
}

// Keeping the fields says nothing when they are kept, and why when the state folder cannot be
// made (a file stands where it should be).
TEST_F(WindowFields, KeepingSaysOnlyWhatFailed) {
    ::testing::internal::CaptureStderr();
    KeepFields({{"F", "X"}});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(Contents(folder_ / "state" / "curvarium" / "campos.curvarium").find("\nF = X\n"),
              std::string::npos);

    std::ofstream(folder_ / "blocked") << "not a folder";
    setenv("XDG_STATE_HOME", (folder_ / "blocked").c_str(), 1);
    ::testing::internal::CaptureStderr();
    KeepFields({{"F", "X"}});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.rfind("curvarium: the fields could not be kept: ", 0), 0u) << errors;
}

}  // namespace
}  // namespace curvarium
