// The program in a folder it may not write, run as a user other than root (root writes into any
// folder; the tests may run as root): a report to a PDF there is a printer failure whose line
// names the full paths tried and the system's reason, and nothing is left.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "process_support.h"

namespace curvarium {
namespace {

namespace fs = std::filesystem;

TEST(ReadOnlyFolder, APdfThereIsAPrinterFailureThatNamesThePathsAndLeavesNothing) {
    std::string asUser;
    if (geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "setpriv (util-linux) is needed to run as another user";
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    const fs::path dir =
        fs::temp_directory_path() / ("curvarium-read-only-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "shots");
    std::ofstream(dir / "print.script") << "{ENTER}{ENTER}{ENTER}x^2-2{ENTER}I{ENTER}{SHOT after}";
    // A copy of the driver the other user can reach wherever the build is (a home of mode 0700).
    fs::copy_file(CURVARIUM_SCRIPT_BIN, dir / "curvarium-script");
    chmod((dir / "curvarium-script").c_str(), 0755);
    chmod(dir.c_str(), 0755);
    chmod((dir / "shots").c_str(), 0777);
    chmod((dir / "print.script").c_str(), 0644);
    chmod((dir / "folder").c_str(), 0555);
    const std::string errors =
        testing::RunCommand("cd '" + (dir / "folder").string() + "' && " + asUser +
                            (dir / "curvarium-script").string() + " --printer informe.pdf --out '" +
                            (dir / "shots").string() + "' '" + (dir / "print.script").string() +
                            "'")
            .output;
    const std::string folder = (dir / "folder").string();
    EXPECT_EQ(errors, "curvarium: printer " + folder +
                          "/informe.pdf: Permission denied; the "
                          "report could not be kept in " +
                          folder + "/curvarium-informe-001.pdf: Permission denied\n");
    std::ifstream shot(dir / "shots" / "after.txt");
    EXPECT_NE(
        std::string(std::istreambuf_iterator<char>(shot), {}).find("LA IMPRESORA NO FUNCIONA"),
        std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    chmod((dir / "folder").c_str(), 0755);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace curvarium
