#pragma once
// How long the window's wait for a key may sleep before it has something to do.

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace curvarium {

// At now, with the blink's next turn untilBlinkMs away: until then, or until the first of the
// times set in dueAt (a deadline, the title's reset, a notice's end) that comes sooner. A time
// already past is due at once.
std::uint64_t WaitSleepMs(std::uint64_t now, std::uint64_t untilBlinkMs,
                          std::initializer_list<std::optional<std::uint64_t>> dueAt);

}  // namespace curvarium
