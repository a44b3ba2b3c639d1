/*
 * Replaces a small file by way of a temporary neighbour and a rename, and reads one back under a
 * size limit. ReplaceFile first has MakeFolders supply the folders, then WriteNewFile make the
 * neighbour, and only then touches the old file. Failures come back as a false or empty result
 * with the reason filled in.
 */
#include "platform/files/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/new_file.h"

namespace curvarium {
namespace {

// Recurses towards the root until a folder exists, then creates on the way back: for a/b/c with
// only a present, a/b is made before a/b/c.
bool MakeFolders(const std::string& folder, std::string& reason) {
    if (folder.empty()) return true;
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        reason = folder + ": not a folder";
        return false;
    }
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), reason))
        return false;
    // EEXIST counts as success because another process may have made the folder since the stat.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& contents, std::string& reason) {
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && !MakeFolders(path.substr(0, slash), reason)) return false;
    // The new contents go into a file of this process's own beside it, made as every file is.
    const std::string beside = path + "." + std::to_string(getpid()) + ".new";
    const WrittenFile written = WriteNewFile(beside, contents, kDocumentMode, SystemFileCalls());
    if (!written.ok()) {
        reason = FullPath(written.path) + ": " + written.reason;
        return false;
    }
    // Both names are in one folder, so the rename does not have to cross file systems.
    if (rename(beside.c_str(), path.c_str()) != 0) {
        reason = FullPath(path) + ": " + std::strerror(errno);
        unlink(beside.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit,
                                         std::string& reason) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = path + ": " + std::strerror(errno);
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each read, so memory stays within one buffer of the limit: with a limit of
        // 10000, the third full read reaches 12288 and is refused. Exactly limit bytes pass.
        if (text.size() > limit) {
            reason = path + ": longer than " + std::to_string(limit) + " bytes";
            close(fd);
            return std::nullopt;
        }
    }
    close(fd);
    return text;
}

}  // namespace curvarium
