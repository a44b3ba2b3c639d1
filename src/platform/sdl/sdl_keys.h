#pragma once
// The one table from SDL's keyboard events to the PC's keys: extended keys by scan code, the
// control keys as their characters. Typed characters arrive as text (whatever the keyboard
// layout) and are converted to code page 437.

#include <SDL_keycode.h>

#include <cstdint>
#include <vector>

#include "platform/key.h"

namespace curvarium {

struct KeyAction {
    enum class Kind { None, Press, ToggleFullScreen, ScreenCopy };
    Kind kind = Kind::None;
    Key key;
    bool operator==(const KeyAction&) const = default;
};

// What a key-down event means. Keys that type characters give nothing here (their text event
// carries them), except with Ctrl, which makes the letters control characters 1 to 26.
KeyAction KeyFromSdl(SDL_Keycode sym, std::uint16_t mod);

// The characters of a text-input event (UTF-8) as code page 437 keys; characters the code page
// does not have are dropped rather than typed as something else.
std::vector<Key> KeysFromText(const char* utf8);

}  // namespace curvarium
