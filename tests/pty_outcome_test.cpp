// What a read or a write of a terminal's master returned, and errno after it, tell the terminal's
// reader and writer to do. A call that succeeded leaves errno as an earlier call set it.

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/shell/pty_outcome.h"

namespace curvarium {
namespace {

TEST(PtyOutcome, AReadLeavesTheTerminalOpenUnlessItEndedOrFailed) {
    struct Case {
        ssize_t got;
        int error;
        bool open;
    };
    for (const Case& c : {Case{1, 0, true}, Case{4096, EIO, true},        // bytes came
                          Case{-1, EAGAIN, true}, Case{-1, EINTR, true},  // try again
                          Case{-1, EIO, false}, Case{-1, EBADF, false},   // closed
                          Case{0, 0, false}, Case{0, EAGAIN, false}, Case{0, EINTR, false}})
        EXPECT_EQ(OpenAfterRead(c.got, c.error), c.open) << c.got << " errno " << c.error;
}

TEST(PtyOutcome, AWriteGoesOnWaitsForRoomTriesAgainOrGivesUp) {
    struct Case {
        ssize_t written;
        int error;
        WriteOutcome outcome;
    };
    for (const Case& c :
         {Case{1, 0, WriteOutcome::kWritten}, Case{3, EAGAIN, WriteOutcome::kWritten},
          Case{7, EINTR, WriteOutcome::kWritten}, Case{-1, EAGAIN, WriteOutcome::kFull},
          Case{-1, EINTR, WriteOutcome::kInterrupted}, Case{-1, EIO, WriteOutcome::kGiveUp},
          Case{-1, EBADF, WriteOutcome::kGiveUp}, Case{0, 0, WriteOutcome::kGiveUp},
          Case{0, EAGAIN, WriteOutcome::kGiveUp}, Case{0, EINTR, WriteOutcome::kGiveUp}})
        EXPECT_EQ(AfterWrite(c.written, c.error), c.outcome) << c.written << " errno " << c.error;
}

}  // namespace
}  // namespace curvarium
