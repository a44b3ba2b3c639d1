#include "platform/sdl/sdl_keys.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/cp437.h"

namespace curvarium {
namespace {

struct Binding {
    SDL_Keycode sym;
    Key key;
    bool keypad;  // a keypad key that means this only while Num Lock is off
};

constexpr std::array<Binding, 36> kBindings{{
    {SDLK_F1, Key::Scan(scan::kF1), false},
    {SDLK_F2, Key::Scan(scan::kF2), false},
    {SDLK_F3, Key::Scan(scan::kF3), false},
    {SDLK_F4, Key::Scan(scan::kF4), false},
    {SDLK_F5, Key::Scan(scan::kF5), false},
    {SDLK_F6, Key::Scan(scan::kF6), false},
    {SDLK_F7, Key::Scan(scan::kF7), false},
    {SDLK_F8, Key::Scan(scan::kF8), false},
    {SDLK_F9, Key::Scan(scan::kF9), false},
    {SDLK_F10, Key::Scan(scan::kF10), false},
    {SDLK_UP, Key::Scan(scan::kUp), false},
    {SDLK_DOWN, Key::Scan(scan::kDown), false},
    {SDLK_LEFT, Key::Scan(scan::kLeft), false},
    {SDLK_RIGHT, Key::Scan(scan::kRight), false},
    {SDLK_HOME, Key::Scan(scan::kHome), false},
    {SDLK_END, Key::Scan(scan::kEnd), false},
    {SDLK_PAGEUP, Key::Scan(scan::kPgUp), false},
    {SDLK_PAGEDOWN, Key::Scan(scan::kPgDn), false},
    {SDLK_INSERT, Key::Scan(scan::kInsert), false},
    {SDLK_DELETE, Key::Scan(scan::kDelete), false},
    {SDLK_KP_8, Key::Scan(scan::kUp), true},
    {SDLK_KP_2, Key::Scan(scan::kDown), true},
    {SDLK_KP_4, Key::Scan(scan::kLeft), true},
    {SDLK_KP_6, Key::Scan(scan::kRight), true},
    {SDLK_KP_7, Key::Scan(scan::kHome), true},
    {SDLK_KP_1, Key::Scan(scan::kEnd), true},
    {SDLK_KP_9, Key::Scan(scan::kPgUp), true},
    {SDLK_KP_3, Key::Scan(scan::kPgDn), true},
    {SDLK_KP_0, Key::Scan(scan::kInsert), true},
    {SDLK_KP_PERIOD, Key::Scan(scan::kDelete), true},
    {SDLK_BACKSPACE, Key::Char(ch::kBackspace), false},
    {SDLK_TAB, Key::Char(ch::kTab), false},
    {SDLK_RETURN, Key::Char(ch::kReturn), false},
    {SDLK_RETURN2, Key::Char(ch::kReturn), false},
    {SDLK_KP_ENTER, Key::Char(ch::kReturn), false},
    {SDLK_ESCAPE, Key::Char(ch::kEsc), false},
}};

}  // namespace

KeyAction KeyFromSdl(SDL_Keycode sym, std::uint16_t mod) {
    bool alt = (mod & KMOD_ALT) != 0;
    bool ctrl = (mod & KMOD_CTRL) != 0;
    bool numLock = (mod & KMOD_NUM) != 0;
    if (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))
        return {KeyAction::Kind::ToggleFullScreen, {}};
    // The PC's keyboard had no F12: it is the window's own screen-copy key.
    if (sym == SDLK_F12) return {KeyAction::Kind::ScreenCopy, {}};
    // Ctrl+letter is a control character. With Alt as well it is AltGr on some systems, which
    // types a character of its own.
    if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z)
        return {KeyAction::Kind::Press, Key::Char(static_cast<std::uint8_t>(sym - SDLK_a + 1))};
    for (const Binding& b : kBindings) {
        if (b.sym != sym) continue;
        if (b.keypad && numLock) return {};  // the keypad types digits: the text event has them
        return {KeyAction::Kind::Press, b.key};
    }
    return {};
}

std::vector<Key> KeysFromText(const char* utf8) {
    std::vector<Key> keys;
    if (!utf8) return keys;
    std::size_t length = std::strlen(utf8);
    for (std::size_t at = 0; at < length;) {
        auto lead = static_cast<unsigned char>(utf8[at]);
        // A stray continuation byte counts alone (and is dropped below).
        std::size_t size = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (at + size > length) size = length - at;
        std::string one(utf8 + at, size);
        at += size;
        std::string code = Cp437(one);
        // Cp437 writes '?' for what the code page lacks: drop those, keep a typed '?'.
        if (code.size() != 1 || (code[0] == '?' && one != "?")) continue;
        auto c = static_cast<std::uint8_t>(code[0]);
        if (c < 0x20 || c == 0x7F) continue;  // text events never stand for control keys
        keys.push_back(Key::Char(c));
    }
    return keys;
}

}  // namespace curvarium
