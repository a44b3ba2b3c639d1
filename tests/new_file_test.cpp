// The one way the program makes a file: never over anything nor through a link at its name, the
// next number when a name is taken by anything, a bound on the numbers, and every fault of a
// write or the close reported with the system's reason and no partial file left behind.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "file_faults.h"
#include "platform/files/numbered_file.h"
#include "process_support.h"
#include "scratch_folder.h"

namespace curvarium {
namespace {

namespace fs = std::filesystem;

class NewFile : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testing::MakeScratchFolder("curvarium-new-file"); }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    NumberedNames Names() const { return {(dir_ / "copy").string(), ".png"}; }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(NewFile, ANameTakenByAnythingIsPassedOverAndLeftAsItWas) {
    std::ofstream(dir_ / "victim") << "the user's own file";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
    };
    const std::vector<Case> cases = {
        {"a file", [](const fs::path& p) { std::ofstream(p) << "an earlier copy"; }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link pointing nowhere",
         [this](const fs::path& p) { fs::create_symlink(dir_ / "nowhere", p); }},
        {"a link to a file", [this](const fs::path& p) { fs::create_symlink(dir_ / "victim", p); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "copy-001.png");
        fs::remove_all(dir_ / "copy-002.png");
        c.plant(dir_ / "copy-001.png");
        const WrittenFile file =
            WriteNumberedFile(Names(), "new bytes", kDocumentMode, SystemFileCalls());
        EXPECT_TRUE(file.ok()) << c.what << ": " << file.reason;
        EXPECT_EQ(file.path, (dir_ / "copy-002.png").string()) << c.what;
        EXPECT_EQ(Read(dir_ / "copy-002.png"), "new bytes") << c.what;
        EXPECT_EQ(Read(dir_ / "victim"), "the user's own file") << c.what;
        EXPECT_FALSE(fs::exists(dir_ / "nowhere")) << c.what;
    }
    // The plain name first, when asked for, and taken by a link all the same.
    fs::create_symlink(dir_ / "victim", dir_ / "copy.png");
    NumberedNames plain = Names();
    plain.plainFirst = true;
    plain.first = 2;
    EXPECT_EQ(WriteNumberedFile(plain, "x", kDocumentMode, SystemFileCalls()).path,
              (dir_ / "copy-003.png").string());
    EXPECT_EQ(Read(dir_ / "victim"), "the user's own file");
}

TEST_F(NewFile, TheModeIsTheOneAskedFor) {
    const mode_t before = umask(022);
    for (const mode_t mode : {kDocumentMode, kPrivateMode}) {
        const fs::path path = dir_ / ("file-" + std::to_string(mode));
        ASSERT_TRUE(WriteNewFile(path.string(), "x", mode, SystemFileCalls()).ok());
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
    }
    umask(before);
}

TEST_F(NewFile, WhenEveryNumberIsTakenItSaysSoAndMakesNothing) {
    NumberedNames names = Names();
    names.last = 3;
    for (int n = 1; n <= 3; ++n) fs::create_symlink(dir_ / "nowhere", names.At(n));
    const WrittenFile file = WriteNumberedFile(names, "x", kDocumentMode, SystemFileCalls());
    EXPECT_FALSE(file.ok());
    EXPECT_TRUE(file.taken);
    EXPECT_EQ(file.reason, "every name from " + names.At(1) + " to " + names.At(3) + " is taken");
    EXPECT_EQ(Entries().size(), 3u);
    // The last number is one of them.
    fs::remove(names.At(3));
    const WrittenFile last = WriteNumberedFile(names, "x", kDocumentMode, SystemFileCalls());
    EXPECT_TRUE(last.ok()) << last.reason;
    EXPECT_EQ(last.path, names.At(3));
    EXPECT_TRUE(fs::is_regular_file(names.At(3)));
    // Unless told otherwise the numbers end at four digits.
    NumberedNames lastOnes = Names();
    lastOnes.first = 9999;
    fs::create_symlink(dir_ / "nowhere", lastOnes.At(9999));
    EXPECT_EQ(WriteNumberedFile(lastOnes, "x", kDocumentMode, SystemFileCalls()).reason,
              "every name from " + lastOnes.At(9999) + " to " + lastOnes.At(9999) + " is taken");
}

TEST_F(NewFile, AFolderThatCannotBeWrittenIsTheSystemsReasonAtTheNameTried) {
    const WrittenFile missing = WriteNumberedFile({(dir_ / "gone" / "copy").string(), ".png"}, "x",
                                                  kDocumentMode, SystemFileCalls());
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_EQ(missing.path, (dir_ / "gone" / "copy-001.png").string());
}

// Every write and the close failing in turn, with each error a full disk can give.
TEST_F(NewFile, EachWriteAndTheCloseFailingInTurnLeavesNoFileAndSaysWhy) {
    const std::string bytes(3 * testing::kChunk + 10, 'p');  // four writes and a close
    for (const int error : {EIO, ENOSPC, EFBIG}) {
        int failAt = 1;
        for (;; ++failAt) {
            auto plan = std::make_shared<testing::FileFaultPlan>();
            plan->failAt = failAt;
            plan->error = error;
            const WrittenFile file =
                WriteNumberedFile(Names(), bytes, kDocumentMode, testing::FailingFileCalls(plan));
            if (!plan->met()) {
                EXPECT_TRUE(file.ok());
                EXPECT_EQ(Read(file.path), bytes);
                fs::remove(file.path);
                break;
            }
            EXPECT_EQ(file.reason, std::strerror(error)) << "call " << failAt;
            EXPECT_EQ(file.path, (dir_ / "copy-001.png").string());
            EXPECT_TRUE(Entries().empty()) << "call " << failAt;
        }
        EXPECT_EQ(failAt, 6) << "four writes and a close were each failed once";
    }
}

// A write that takes nothing and reports no error would be tried for ever: it is a full disk,
// whatever errno an earlier call left behind (an interrupted call's included).
TEST_F(NewFile, AWriteThatTakesNothingIsAFullDisk) {
    FileCalls calls = SystemFileCalls();
    int writes = 0;
    calls.write = [&writes](int, const void*, std::size_t) -> ssize_t {
        errno = EINTR;
        return ++writes > 5 ? -1 : 0;
    };
    const WrittenFile file = WriteNumberedFile(Names(), "bytes", kDocumentMode, calls);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(file.reason, std::strerror(ENOSPC));
    EXPECT_TRUE(Entries().empty());
}

// The real limit of a file's size (ulimit -f), its signal ignored as a careful program runs.
TEST_F(NewFile, AFileSizeLimitIsAFailureAndTheCutFileIsRemoved) {
    WrittenFile file;
    {
        const testing::FileSizeLimit limit(2000);
        ASSERT_TRUE(limit.ok());
        file =
            WriteNumberedFile(Names(), std::string(10000, 'p'), kDocumentMode, SystemFileCalls());
    }
    EXPECT_EQ(file.reason, std::strerror(EFBIG));
    EXPECT_TRUE(Entries().empty());
}

// Root writes into any folder: the read-only folder is tried as another user.
TEST_F(NewFile, AReadOnlyFolderIsPermissionDenied) {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const WrittenFile file = WriteNumberedFile(Names(), "x", kDocumentMode, SystemFileCalls());
        const std::string said = file.reason;
        const ssize_t ignored = write(answer[1], said.data(), said.size());
        (void)ignored;
        _exit(0);
    }
    close(answer[1]);
    char buffer[256];
    const ssize_t n = read(answer[0], buffer, sizeof buffer);
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(dir_, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0))),
              "Permission denied");
    EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace curvarium
