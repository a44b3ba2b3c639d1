// The script of the running session, kept where the handler of a fatal signal (a crash, a
// sanitizer's report, the watchdog) can write it out before the process dies.
//
// The handler may interrupt anything, malloc included, so it must neither allocate nor read a
// container the session may be growing. The text is therefore made ready as keys are added, in
// fixed buffers of static storage; the handler only calls write, ftruncate and lseek on them.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "soak/soak_session.h"

namespace curvarium::soak {
namespace {

// A session of 10^6 keys stays within the script buffer; past it the handler says the end is
// missing instead of writing a script that replays only a part without saying so.
constexpr std::size_t kHeaderCapacity = 1024;
constexpr std::size_t kScriptCapacity = 16u << 20;

// A signal handler has no other way to reach the session: this is the one piece of static state
// of the soak, and the program itself never sees it. The lengths grow only after the bytes they
// cover are written, so the handler never sees half of an item.
struct LiveScript {
    char header[kHeaderCapacity];
    char script[kScriptCapacity];
    std::atomic<std::size_t> headerLength{0};
    std::atomic<std::size_t> scriptLength{0};
    std::atomic<bool> truncated{false};
    std::atomic<bool> active{false};
    std::atomic<int> fd{2};
};
static_assert(std::atomic<std::size_t>::is_always_lock_free);
LiveScript live;

void Write(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void Say(const char* text) {
    Write(2, text, std::strlen(text));
}

}  // namespace

void StartLiveScript(std::string_view header, const std::vector<ScriptItem>& items) {
    live.active.store(false);
    live.scriptLength.store(0);
    live.truncated.store(false);
    const std::size_t n = std::min(header.size(), kHeaderCapacity);
    std::memcpy(live.header, header.data(), n);
    live.headerLength.store(n);
    AppendLiveScript(items);
    live.active.store(true);
}

void AppendLiveScript(const std::vector<ScriptItem>& items) {
    if (items.empty() || live.truncated.load()) return;
    const std::string text = ScriptText(items);
    const std::size_t length = live.scriptLength.load();
    if (text.size() > kScriptCapacity - length) {
        live.truncated.store(true);
        return;
    }
    std::memcpy(live.script + length, text.data(), text.size());
    live.scriptLength.store(length + text.size());
}

void StopLiveScript() {
    live.active.store(false);
}

void SetLiveScriptOutput(int fd) {
    live.fd.store(fd);
}

void WriteLiveScript(const char* why) {
    // The reason and the replay command to stderr, the keys alone (a script) to the file.
    Say("curvarium-soak: ");
    Say(why);
    Say("\n");
    if (!live.active.load()) return;
    Write(2, live.header, live.headerLength.load());
    const int fd = live.fd.load();
    if (fd != 2) {
        [[maybe_unused]] auto t = ::ftruncate(fd, 0);
        ::lseek(fd, 0, SEEK_SET);
    }
    Write(fd, live.script, live.scriptLength.load());
    Write(fd, "\n", 1);
    if (live.truncated.load())
        Say("curvarium-soak: the script is cut short: the session's keys outgrew its buffer\n");
}

}  // namespace curvarium::soak
