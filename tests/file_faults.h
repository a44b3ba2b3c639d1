#pragma once
// Writes and closes of new files that fail on purpose, in the manner of SQLite's I/O-error
// tests: every write and close of the files made with these calls is counted, and the one
// numbered failAt fails with error. Each write takes at most kChunk bytes, as a disk may, so a
// file of some size is many writes. A test runs the same steps with failAt = 1, 2, ... until a
// run no longer meets the fault.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/files/file_calls.h"

namespace curvarium::testing {

struct FileFaultPlan {
    int failAt = 0;  // the write or close that fails, counted from 1; 0: none
    int error = EIO;
    int calls = 0;  // writes and closes so far
    bool met() const { return failAt != 0 && calls >= failAt; }
};

inline constexpr std::size_t kChunk = 4096;

inline FileCalls FailingFileCalls(std::shared_ptr<FileFaultPlan> plan) {
    return {[plan](int fd, const void* data, std::size_t size) -> ssize_t {
                if (++plan->calls == plan->failAt) {
                    errno = plan->error;
                    return -1;
                }
                return ::write(fd, data, std::min(size, kChunk));
            },
            [plan](int fd) {
                const int closed = ::close(fd);
                if (++plan->calls == plan->failAt) {
                    errno = plan->error;
                    return -1;
                }
                return closed;
            }};
}

}  // namespace curvarium::testing
