#include "platform/files/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace curvarium {

FileCalls SystemFileCalls() {
    return {[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
            [](int fd) { return ::close(fd); }};
}

std::string FullPath(const std::string& path) {
    namespace fs = std::filesystem;
    if (!path.empty() && path.front() == '/') return fs::path(path).lexically_normal().string();
    std::error_code ec;
    fs::path folder = fs::current_path(ec);
    if (ec) {
        // A folder that was removed is still the process's: the kernel names it, marked.
        folder = fs::read_symlink("/proc/self/cwd", ec);
        std::string name = ec ? std::string() : folder.string();
        constexpr std::string_view kDeleted = " (deleted)";
        if (name.ends_with(kDeleted)) name.resize(name.size() - kDeleted.size());
        if (name.empty()) return path;
        folder = name;
    }
    return (folder / path).lexically_normal().string();
}

WrittenFile WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode,
                         const FileCalls& calls) {
    WrittenFile file{path, {}, false};
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        // With O_EXCL anything at the name, a link pointing nowhere included, is EEXIST.
        file.taken = errno == EEXIST;
        file.reason = std::strerror(errno);
        return file;
    }
    int fault = 0;
    while (!bytes.empty()) {
        const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing without an error would repeat for ever.
            fault = n < 0 ? errno : ENOSPC;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // The close is where a network file system may first say that the data did not fit.
    if (calls.close(fd) != 0 && fault == 0) fault = errno;
    if (fault != 0) {
        file.reason = std::strerror(fault);
        ::unlink(path.c_str());
    }
    return file;
}

}  // namespace curvarium
