#pragma once
// A browser's keyboard events (the KeyboardEvent's key and code) as the PC's keys, through the
// key table the window uses. Kept free of the browser so that it is tested natively.

#include <string_view>
#include <vector>

#include "platform/pc/key_table.h"

namespace curvarium {

struct DomKeyResult {
    std::vector<Key> presses;
    bool toggleFullScreen = false;
    bool screenCopy = false;  // F12, as in the window
    // The page keeps the browser from acting on the event (F1 help, F5 reload, Ctrl+L, Tab
    // leaving the page...): every event that means something to the PC.
    bool handled() const { return toggleFullScreen || screenCopy || !presses.empty(); }
};

// key: KeyboardEvent.key ("F1", "ArrowUp", "a", "ñ", "Dead"...); code: KeyboardEvent.code
// ("KeyA", "Numpad8"...). The keypad's keys need no Num Lock state: the browser already says
// "8" or "ArrowUp" in key.
DomKeyResult KeysFromDom(std::string_view key, std::string_view code, bool ctrl, bool alt);

}  // namespace curvarium
