#pragma once
// A signal for one process and no other.

#include <sys/types.h>

namespace curvarium {

// Sends sig to the process id names; true when it was sent. An id of 0 or below is refused:
// kill would send to a whole process group, or to every process this one may signal.
bool SignalOne(pid_t id, int sig);

}  // namespace curvarium
