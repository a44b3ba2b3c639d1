#pragma once
// A window test's host: the window fed the keys of a script at its key waits; at the first wait
// after them it notes two of the menu's fields, does what the test asks there on the PC, and
// closes the window.

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"
#include "platform/sdl/sdl_host.h"

namespace curvarium {

// The cells of a row from column to last, blanks at the end cut.
inline std::string RowFrom(const Pc& pc, int row, int column, int last) {
    std::string cp;
    for (int c = column; c <= last; ++c) cp.push_back(static_cast<char>(pc.text().Cell(row, c).ch));
    cp.erase(cp.find_last_not_of(' ') + 1);
    return Utf8FromCp437(cp);
}

class KeysThenClose : public Host {
  public:
    KeysThenClose(SdlHost& window, const std::string& keys, std::function<void(Pc&)> atEnd = {})
        : window_(window), atEnd_(std::move(atEnd)) {
        for (const ScriptItem& item : ParseScript(keys).items) keys_.push_back(item.key);
    }
    void Poll(Pc& pc) override { window_.Poll(pc); }
    void Delay(Pc& pc, double ms) override { window_.Delay(pc, ms); }
    void Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) override {
        if (next_ < keys_.size()) {
            window_.Poll(pc);
            pc.PushKey(keys_[next_++]);
            return;
        }
        if (!atMenu_) {
            atMenu_ = true;  // the waits of what atEnd does go to the window as they come
            xLeft = RowFrom(pc, 6, 57, 63);
            function = RowFrom(pc, 14, 25, 74);
            if (atEnd_) atEnd_(pc);
            done_ = true;
        }
        if (done_) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        window_.Wait(pc, deadlineMs);
    }
    std::uint64_t NowMs() override { return window_.NowMs(); }
    void Beep(Pc& pc) override { window_.Beep(pc); }

    std::string xLeft, function;  // the fields X left and F(x) as the menu shows them

  private:
    SdlHost& window_;
    std::function<void(Pc&)> atEnd_;
    std::vector<Key> keys_;
    std::size_t next_ = 0;
    bool atMenu_ = false, done_ = false;
};

}  // namespace curvarium
