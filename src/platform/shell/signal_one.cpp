/*
 * Passes a signal to kill only for a positive process id.
 */
#include "platform/shell/signal_one.h"

#include <csignal>

namespace curvarium {

bool SignalOne(pid_t id, int sig) {
    return id > 0 && kill(id, sig) == 0;
}

}  // namespace curvarium
