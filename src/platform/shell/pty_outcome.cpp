/*
 * Sorts read and write results into what the caller does next, looking at the error only when the
 * result is negative.
 */
#include "platform/shell/pty_outcome.h"

#include <cerrno>

namespace curvarium {

bool OpenAfterRead(ssize_t got, int error) {
    if (got > 0) return true;
    return got < 0 && (error == EAGAIN || error == EINTR);
}

WriteOutcome AfterWrite(ssize_t written, int error) {
    if (written > 0) return WriteOutcome::kWritten;
    if (written < 0 && error == EAGAIN) return WriteOutcome::kFull;
    if (written < 0 && error == EINTR) return WriteOutcome::kInterrupted;
    // A write of 0 bytes ends here too, so PtyProcess::Write cannot loop without progress.
    return WriteOutcome::kGiveUp;
}

}  // namespace curvarium
