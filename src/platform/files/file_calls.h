#pragma once
// The system calls that put a new file's bytes on the disk. The program uses the system's own;
// a test hands a maker of files calls that fail at a chosen step, to prove that no fault of the
// disk is taken for success.

#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace curvarium {

struct FileCalls {
    // As write(2) and close(2): -1 with errno set when they fail.
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> close;
};

// write(2) and close(2) themselves.
FileCalls SystemFileCalls();

}  // namespace curvarium
