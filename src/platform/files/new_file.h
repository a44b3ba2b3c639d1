#pragma once
// The one way the program makes a file: created new (O_CREAT | O_EXCL | O_NOFOLLOW), so that it
// never writes over anything nor through a symbolic link that someone left at its name; every
// write and the close checked; and a file that could not be written completely removed, never
// left posing as a whole one.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/files/file_calls.h"

namespace curvarium {

// Reports and pictures may be read by anyone, like the user's other documents.
inline constexpr mode_t kDocumentMode = 0644;
// A file only the user may read (a start-up file run by the user's shell).
inline constexpr mode_t kPrivateMode = 0600;

struct WrittenFile {
    std::string path;    // the file made, or the last name tried when none could be
    std::string reason;  // empty when the file is complete, else why not (the system's words)
    bool taken = false;  // the name was taken by something already there (a file, folder, link)
    bool ok() const { return reason.empty(); }
};

// The absolute path of path, to name a file in a message: from the current folder even when that
// folder has been removed (where the system no longer gives its name the usual way).
std::string FullPath(const std::string& path);

// Makes path as a new file holding bytes.
WrittenFile WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode,
                         const FileCalls& calls);

}  // namespace curvarium
