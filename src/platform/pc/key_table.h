#pragma once
// The one table from a keyboard's named keys to the PC's keys, shared by every backend that has a
// real keyboard (the SDL window, the browser page): extended keys by scan code, the control keys
// as their characters, Ctrl+letter as the control characters 1 to 26. Typed characters arrive as
// text (whatever the keyboard layout) and are converted to code page 437. Each backend only says
// which named key its event stands for.

#include <cstdint>
#include <vector>

#include "platform/pc/key.h"

namespace curvarium {

// The keys that mean something to the PC beyond the character they may type.
enum class NamedKey : std::uint8_t {
    None,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    // The PC's keyboard had no F12: it is the window's own screen-copy key.
    F12,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    // The keypad's digit keys and its point: cursor keys while Num Lock is off.
    Keypad8,
    Keypad2,
    Keypad4,
    Keypad6,
    Keypad7,
    Keypad1,
    Keypad9,
    Keypad3,
    Keypad0,
    KeypadPeriod,
    Backspace,
    Tab,
    Return,
    KeypadEnter,
    Escape,
};

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool numLock = false;
};

struct KeyAction {
    enum class Kind { None, Press, ToggleFullScreen, ScreenCopy };
    Kind kind = Kind::None;
    Key key;
    bool operator==(const KeyAction&) const = default;
};

// What a key-down event means. letter is the key's letter 'a' to 'z' (whatever Shift says), or 0
// for any other key. Keys that type characters give nothing here (their text carries them),
// except with Ctrl, which makes the letters control characters 1 to 26.
KeyAction KeyFromNamed(NamedKey name, char letter, KeyModifiers mods);

// The characters of a text-input event (UTF-8) as code page 437 keys; characters the code page
// does not have are dropped rather than typed as something else.
std::vector<Key> KeysFromText(const char* utf8);

}  // namespace curvarium
