// The scripts that build (run.sh, test.sh, the browser's) each configure their folders one way:
// a folder that two scripts configured differently (Release here, RelWithDebInfo there) would be
// rebuilt whole at every switch from one script to the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kSourceDir =
    std::filesystem::path(CURVARIUM_TEST_DATA).parent_path().parent_path();

struct Configuration {
    std::string script;
    std::set<std::string> settings;  // -DNAME=VALUE that decide how the code is compiled
};

// The cmake -S ... -B FOLDER commands of a shell script, continuation lines joined, by folder
// (relative to the source tree).
std::multimap<std::string, Configuration> Configurations(const std::filesystem::path& script) {
    std::ifstream in(script);
    std::string text, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            text += line;
        } else {
            text += line + "\n";
        }
    }
    std::multimap<std::string, Configuration> found;
    std::istringstream lines(text);
    while (std::getline(lines, line)) {
        if (line.find("cmake -S ") == std::string::npos) continue;
        std::istringstream words(line);
        std::string word, folder;
        Configuration c{script.filename().string(), {}};
        while (words >> word) {
            if (word == "-B" && words >> folder) {
                std::erase(folder, '"');
                if (folder.rfind("$root/", 0) == 0) folder.erase(0, 6);
            }
            // The options that only choose which programs are built leave the others as they are.
            if (word.rfind("-D", 0) == 0 && word.rfind("-DCURVARIUM_BENCH=", 0) != 0 &&
                word.rfind("-DCURVARIUM_WINDOW=", 0) != 0)
                c.settings.insert(word);
        }
        if (!folder.empty()) found.emplace(folder, c);
    }
    return found;
}

TEST(BuildScripts, EveryFolderIsConfiguredOneWay) {
    std::multimap<std::string, Configuration> all;
    for (const auto& entry : std::filesystem::directory_iterator(kSourceDir / "scripts"))
        if (entry.path().extension() == ".sh") all.merge(Configurations(entry.path()));
    ASSERT_TRUE(all.count("build")) << "scripts/test.sh configures build/";
    ASSERT_EQ(Configurations(kSourceDir / "scripts/run.sh").size(), 1u);
    for (auto it = all.begin(); it != all.end(); ++it) {
        const auto first = all.lower_bound(it->first);
        EXPECT_EQ(it->second.settings, first->second.settings)
            << it->first << ": " << it->second.script << " and " << first->second.script;
    }
}

}  // namespace
