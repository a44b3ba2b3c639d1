/*
 * Finds the shortest of several waits in milliseconds.
 */
#include "platform/sdl/wait_sleep.h"

#include <algorithm>

namespace curvarium {

std::uint64_t WaitSleepMs(std::uint64_t now, std::uint64_t untilBlinkMs,
                          std::initializer_list<std::optional<std::uint64_t>> dueAt) {
    std::uint64_t sleep = untilBlinkMs;
    for (const std::optional<std::uint64_t>& at : dueAt)
        if (at) sleep = std::min(sleep, *at - std::min(now, *at));
    return sleep;
}

}  // namespace curvarium
