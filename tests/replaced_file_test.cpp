// The small file kept under one name (the fields of the last run): its folders made, the old
// file as it was and nothing left beside it when the new one cannot take its place, and a read
// that gives the whole file or a reason, with no descriptor left open either way.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/replaced_file.h"
#include "scratch_folder.h"

namespace curvarium {
namespace {

namespace fs = std::filesystem;

class ReplacedFile : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testing::MakeScratchFolder("curvarium-replaced-file"); }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The descriptor the next open would be given: a leaked one moves it on.
    static int NextDescriptor() {
        const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
        close(fd);
        return fd;
    }

    fs::path dir_;
};

TEST_F(ReplacedFile, WritesTheFileAnewAndMakesItsFolders) {
    const fs::path path = dir_ / "state" / "curvarium" / "campos.curvarium";
    std::string reason;
    ASSERT_TRUE(ReplaceFile(path.string(), "F = X\n", reason)) << reason;
    ASSERT_TRUE(ReplaceFile(path.string(), "F = X^2\n", reason)) << reason;
    EXPECT_EQ(Read(path), "F = X^2\n");
    EXPECT_EQ(Entries(path.parent_path()), std::vector<std::string>{"campos.curvarium"});
    // The folders made for it are the user's own: nobody else may enter them.
    for (const fs::path& folder : {dir_ / "state", path.parent_path()})
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
}

// A name at the top of the file system has no folder to make: root writes there, in a child
// shut in a folder of its own.
TEST_F(ReplacedFile, ANameInTheTopFolderNeedsNoFolderMade) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can shut a child in a folder";
    const pid_t child = fork();
    if (child == 0) {
        std::string reason;
        if (chroot(dir_.c_str()) != 0 || chdir("/") != 0) _exit(2);
        _exit(ReplaceFile("/campos.curvarium", "F = X\n", reason) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(dir_ / "campos.curvarium"), "F = X\n");
}

TEST_F(ReplacedFile, WhenTheRenameFailsNothingIsLeftBesideTheName) {
    // A folder that holds something cannot be replaced by a file.
    fs::create_directories(dir_ / "campos" / "inside");
    std::string reason;
    EXPECT_FALSE(ReplaceFile((dir_ / "campos").string(), "F = X\n", reason));
    EXPECT_EQ(reason, (dir_ / "campos").string() + ": Is a directory");
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"campos"});
    EXPECT_EQ(Entries(dir_ / "campos"), std::vector<std::string>{"inside"});
}

// What stands where a folder should be: a file is said to be no folder; a link pointing nowhere
// is no folder to make either, and the file tried in it is not there.
TEST_F(ReplacedFile, AFolderThatCannotBeIsRefusedWithTheReason) {
    std::ofstream(dir_ / "state") << "a file";
    std::string reason;
    EXPECT_FALSE(ReplaceFile((dir_ / "state" / "campos").string(), "F = X\n", reason));
    EXPECT_EQ(reason, (dir_ / "state").string() + ": not a folder");
    fs::create_symlink(dir_ / "nowhere", dir_ / "link");
    EXPECT_FALSE(ReplaceFile((dir_ / "link" / "campos").string(), "F = X\n", reason));
    EXPECT_TRUE(reason.starts_with((dir_ / "link" / "campos").string())) << reason;
    EXPECT_TRUE(reason.ends_with(": No such file or directory")) << reason;
    EXPECT_EQ(Read(dir_ / "state"), "a file");
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    // A folder under it is refused for it.
    EXPECT_FALSE(ReplaceFile((dir_ / "state" / "sub" / "campos").string(), "F = X\n", reason));
    EXPECT_EQ(reason, (dir_ / "state").string() + ": not a folder");
    // A folder the system will not make is named with the system's reason.
    const fs::path tooLong = dir_ / std::string(300, 'x');
    EXPECT_FALSE(ReplaceFile((tooLong / "campos").string(), "F = X\n", reason));
    EXPECT_EQ(reason, tooLong.string() + ": File name too long");
}

TEST_F(ReplacedFile, AReadGivesTheWholeFileOrAReasonAndClosesItsDescriptor) {
    std::ofstream(dir_ / "campos") << std::string(5000, 'x');
    const int next = NextDescriptor();
    struct Case {
        fs::path path;
        std::size_t limit;
        const char* reason;  // after the path; none for a file read whole
    };
    const Case cases[] = {
        {dir_ / "campos", 5000, nullptr},
        {dir_ / "campos", 4999, ": longer than 4999 bytes"},
        {dir_, 5000, ": Is a directory"},  // opened, then the read fails
        {dir_ / "missing", 5000, ": No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string reason;
        const std::optional<std::string> text = ReadSmallFile(c.path.string(), c.limit, reason);
        if (c.reason) {
            EXPECT_FALSE(text) << c.path;
            EXPECT_EQ(reason, c.path.string() + c.reason);
        } else {
            EXPECT_EQ(text, std::string(5000, 'x'));
        }
        EXPECT_EQ(NextDescriptor(), next) << c.path << ": a descriptor was left open";
    }
}

// An interrupted call earlier may leave EINTR in errno: a read that succeeds is still taken.
TEST_F(ReplacedFile, AReadIsNotMistakenForAnInterruptedOneByAnOldErrno) {
    std::ofstream(dir_ / "campos") << "F = X\n";
    std::string reason;
    errno = EINTR;
    EXPECT_EQ(ReadSmallFile((dir_ / "campos").string(), 100, reason), "F = X\n");
}

}  // namespace
}  // namespace curvarium
