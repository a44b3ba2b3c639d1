/*
 * Checks the start-up file ShellStartFile makes for a shell: which programs get one, what it
 * holds, who may read it and when it goes. Bash is pointed to the file by arguments, the POSIX
 * shells by an ENV entry, and other programs get nothing. The fixture gives each test an empty
 * folder as TMPDIR and no ENV, so a test may change both variables directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "environment_setting.h"
#include "platform/shell/shell_start_file.h"

namespace curvarium {
namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ENV and TMPDIR as a test sets them, put back afterwards.
class ShellStartFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("curvarium-start-" + std::to_string(getpid()));
        // A folder left by an earlier run with the same process id would upset the check that it
        // is empty.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        env_.emplace("ENV", nullptr);
        tmpdir_.emplace("TMPDIR", folder_.c_str());
    }
    void TearDown() override {
        env_.reset();
        tmpdir_.reset();
        std::filesystem::remove_all(folder_);
    }
    // Only the start of the file's name; the tests leave open what follows the process id.
    std::string Prefix() const {
        return (folder_ / ("curvarium-shell-" + std::to_string(getpid()))).string();
    }
    std::filesystem::path folder_;
    std::optional<testing::EnvironmentSetting> env_, tmpdir_;
};

enum class Kind { Posix, Bash, Other };
struct ShellCase {
    const char* program;
    Kind kind;
};

TEST_F(ShellStartFileTest, EachKnownShellReadsAPrivateFileOfOursThatIsRemovedAfterwards) {
    // The whole last part of the path decides: "bash5" is not bash, and the "sh" folder in
    // "/opt/sh/fish" does not count.
    for (const ShellCase& c :
         {ShellCase{"/bin/sh", Kind::Posix}, ShellCase{"dash", Kind::Posix},
          ShellCase{"/usr/bin/ash", Kind::Posix}, ShellCase{"/bin/bash", Kind::Bash},
          ShellCase{"bash", Kind::Bash}, ShellCase{"/bin/zsh", Kind::Other},
          ShellCase{"/bin/bash5", Kind::Other}, ShellCase{"/opt/sh/fish", Kind::Other}}) {
        // Declared outside the block so that the name outlives the ShellStartFile, whose end must
        // remove the file.
        std::string path;
        {
            ShellStartFile start(c.program);
            if (c.kind == Kind::Other) {
                EXPECT_TRUE(start.arguments().empty()) << c.program;
                EXPECT_TRUE(start.environment().empty()) << c.program;
                EXPECT_TRUE(std::filesystem::is_empty(folder_)) << c.program;
                continue;
            }
            if (c.kind == Kind::Bash) {
                // An ASSERT, since it leaves the test before a missing element is indexed below.
                ASSERT_EQ(start.arguments().size(), 2u) << c.program;
                EXPECT_EQ(start.arguments()[0], "--rcfile");
                path = start.arguments()[1];
                EXPECT_TRUE(start.environment().empty()) << c.program;
                EXPECT_EQ(Contents(path),
                          ExitSpellings() + "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n");
            } else {
                EXPECT_TRUE(start.arguments().empty()) << c.program;
                // Without an ENV of the user's there is none to hand over.
                ASSERT_EQ(start.environment().size(), 1u) << c.program;
                // With position 0, rfind can match only at the very start, so 0 means "begins
                // with".
                ASSERT_EQ(start.environment()[0].rfind("ENV=", 0), 0u);
                path = start.environment()[0].substr(4);
                const std::string text = Contents(path);
                EXPECT_EQ(text.rfind(ExitSpellings(), 0), 0u) << text;
                EXPECT_NE(text.find("unset ENV"), std::string::npos) << text;
            }
            EXPECT_EQ(path.rfind(Prefix(), 0), 0u) << path;
            struct stat info {};
            ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
            // The mask drops the file type: a regular file's 0100600 becomes 0600, read and write
            // for the owner alone.
            EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
        }
        EXPECT_FALSE(std::filesystem::exists(path)) << c.program;
    }
}

TEST_F(ShellStartFileTest, ThePosixShellIsHandedTheUsersOwnEnv) {
    // setenv expands nothing, so the text "$HOME" itself must reach the shell's environment.
    setenv("ENV", "$HOME/.shrc", 1);
    ShellStartFile start("/bin/sh");
    ASSERT_EQ(start.environment().size(), 2u);
    EXPECT_EQ(start.environment()[0], "CURVARIUM_USER_ENV=$HOME/.shrc");
    EXPECT_EQ(start.environment()[1].rfind("ENV=" + Prefix(), 0), 0u);
}

TEST_F(ShellStartFileTest, WithoutATemporaryFolderNamedTheFileGoesToTmp) {
    // An empty TMPDIR must count the same as an unset one.
    for (const bool empty : {true, false}) {
        if (empty) {
            setenv("TMPDIR", "", 1);
        } else {
            unsetenv("TMPDIR");
        }
        // Destroyed at the end of each pass, which matters here as TearDown clears only the
        // fixture's folder.
        ShellStartFile start("/bin/bash");
        ASSERT_EQ(start.arguments().size(), 2u);
        EXPECT_EQ(start.arguments()[1].rfind("/tmp/curvarium-shell-" + std::to_string(getpid()), 0),
                  0u)
            << start.arguments()[1];
    }
}

}  // namespace
}  // namespace curvarium
