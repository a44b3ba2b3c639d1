#pragma once
// What the results of reading and writing a terminal's master tell the caller to do. The calls'
// errno is passed along whatever they returned: it is stale after a call that succeeded.

#include <sys/types.h>

namespace curvarium {

// Whether the terminal is still open after a read that poll found ready returned got: a read
// that only has to be tried again leaves it open; end of file and every other error (EIO once
// the child's side is closed) say that nobody holds it any more.
bool OpenAfterRead(ssize_t got, int error);

enum class WriteOutcome {
    kWritten,      // that many bytes went: go on with the rest
    kFull,         // no room: wait for the child to read
    kInterrupted,  // a signal came first: try again at once
    kGiveUp,       // the terminal takes nothing more
};
WriteOutcome AfterWrite(ssize_t written, int error);

}  // namespace curvarium
