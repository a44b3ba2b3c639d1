// The script of the running session, kept where the handler of a fatal signal (a crash, a
// sanitizer's report, the watchdog) can write it out before the process dies.

#include <unistd.h>

#include <string>
#include <vector>

#include "soak/soak_session.h"

namespace curvarium::soak {
namespace {

// A signal handler has no other way to reach the session: this is the one piece of static state
// of the soak, and the program itself never sees it.
struct LiveScript {
    const std::string* header = nullptr;
    const std::vector<ScriptItem>* items = nullptr;
    int fd = 2;
};
LiveScript& Live() {
    static LiveScript live;
    return live;
}

}  // namespace

void SetLiveScript(const std::string* header, const std::vector<ScriptItem>* items) {
    Live().header = header;
    Live().items = items;
}

void SetLiveScriptOutput(int fd) {
    Live().fd = fd;
}

void WriteLiveScript(const char* why) {
    const LiveScript& live = Live();
    auto put = [&](const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::write(live.fd, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    };
    // The reason and the replay command to stderr, the keys alone (a script) to the file.
    auto say = [](const std::string& text) {
        [[maybe_unused]] auto n = ::write(2, text.data(), text.size());
    };
    say(std::string("curvarium-soak: ") + why + "\n");
    if (live.header) say(*live.header);
    if (live.fd != 2) {
        [[maybe_unused]] auto t = ::ftruncate(live.fd, 0);
        ::lseek(live.fd, 0, SEEK_SET);
    }
    if (live.items) put(ScriptText(*live.items) + "\n");
}

}  // namespace curvarium::soak
