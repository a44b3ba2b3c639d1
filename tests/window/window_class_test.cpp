// Docks and task bars group a window under its desktop entry's icon when the window's class (X11)
// or app id (Wayland) matches the entry: the entry is named after CURVARIUM_APP_ID and says so in
// StartupWMClass, and the window, started on a real X server (Xvfb), carries that class.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kAppId = CURVARIUM_APP_ID;

TEST(WindowClass, TheDesktopEntryNamesTheWindowsClass) {
    std::ifstream entry(std::string(CURVARIUM_SOURCE_DIR) + "/data/" + kAppId + ".desktop");
    ASSERT_TRUE(entry);
    std::string line, startupClass;
    while (std::getline(entry, line))
        if (line.rfind("StartupWMClass=", 0) == 0) startupClass = line.substr(15);
    EXPECT_EQ(startupClass, kAppId);
}

bool OnPath(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// Starts a program with its arguments and these NAME=VALUE settings added to its environment,
// on a real display (not SDL's dummy one), its complaints left out.
pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& settings) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& s : settings) putenv(const_cast<char*>(s.c_str()));
        unsetenv("SDL_VIDEODRIVER");
        if (!std::freopen("/dev/null", "w", stderr)) _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

TEST(WindowClass, TheWindowOnAnXServerCarriesTheAppId) {
    if (!OnPath("Xvfb") || !OnPath("xprop")) GTEST_SKIP() << "needs Xvfb and xprop";
    int displayPipe[2];
    ASSERT_EQ(pipe(displayPipe), 0);
    const pid_t server = Spawn({"Xvfb", "-displayfd", std::to_string(displayPipe[1]), "-screen",
                                "0", "1024x768x24", "-nolisten", "tcp"},
                               {});
    close(displayPipe[1]);
    std::string number;
    char c;
    while (read(displayPipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(displayPipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;

    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("window-class-" + number);
    std::filesystem::create_directories(folder);
    const std::string printer = (folder / "printer.txt").string();
    const pid_t window = Spawn({CURVARIUM_WINDOW_BIN, "--printer", printer},
                               {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
    std::string windowClass;
    for (int i = 0; i < 100 && windowClass.find(kAppId) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        windowClass = Output("xprop -display " + display + " -name CURVARIUM WM_CLASS 2>/dev/null");
    }
    Stop(window);
    Stop(server);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(windowClass, "WM_CLASS(STRING) = \"" + kAppId + "\", \"" + kAppId + "\"\n");
}

}  // namespace
