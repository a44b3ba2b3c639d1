#include "platform/pc/key_table.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/pc/cp437.h"

namespace curvarium {
namespace {

struct Binding {
    NamedKey name;
    Key key;
    bool keypad;  // a keypad key that means this only while Num Lock is off
};

constexpr std::array<Binding, 35> kBindings{{
    {NamedKey::F1, Key::Scan(scan::kF1), false},
    {NamedKey::F2, Key::Scan(scan::kF2), false},
    {NamedKey::F3, Key::Scan(scan::kF3), false},
    {NamedKey::F4, Key::Scan(scan::kF4), false},
    {NamedKey::F5, Key::Scan(scan::kF5), false},
    {NamedKey::F6, Key::Scan(scan::kF6), false},
    {NamedKey::F7, Key::Scan(scan::kF7), false},
    {NamedKey::F8, Key::Scan(scan::kF8), false},
    {NamedKey::F9, Key::Scan(scan::kF9), false},
    {NamedKey::F10, Key::Scan(scan::kF10), false},
    {NamedKey::Up, Key::Scan(scan::kUp), false},
    {NamedKey::Down, Key::Scan(scan::kDown), false},
    {NamedKey::Left, Key::Scan(scan::kLeft), false},
    {NamedKey::Right, Key::Scan(scan::kRight), false},
    {NamedKey::Home, Key::Scan(scan::kHome), false},
    {NamedKey::End, Key::Scan(scan::kEnd), false},
    {NamedKey::PageUp, Key::Scan(scan::kPgUp), false},
    {NamedKey::PageDown, Key::Scan(scan::kPgDn), false},
    {NamedKey::Insert, Key::Scan(scan::kInsert), false},
    {NamedKey::Delete, Key::Scan(scan::kDelete), false},
    {NamedKey::Keypad8, Key::Scan(scan::kUp), true},
    {NamedKey::Keypad2, Key::Scan(scan::kDown), true},
    {NamedKey::Keypad4, Key::Scan(scan::kLeft), true},
    {NamedKey::Keypad6, Key::Scan(scan::kRight), true},
    {NamedKey::Keypad7, Key::Scan(scan::kHome), true},
    {NamedKey::Keypad1, Key::Scan(scan::kEnd), true},
    {NamedKey::Keypad9, Key::Scan(scan::kPgUp), true},
    {NamedKey::Keypad3, Key::Scan(scan::kPgDn), true},
    {NamedKey::Keypad0, Key::Scan(scan::kInsert), true},
    {NamedKey::KeypadPeriod, Key::Scan(scan::kDelete), true},
    {NamedKey::Backspace, Key::Char(ch::kBackspace), false},
    {NamedKey::Tab, Key::Char(ch::kTab), false},
    {NamedKey::Return, Key::Char(ch::kReturn), false},
    {NamedKey::KeypadEnter, Key::Char(ch::kReturn), false},
    {NamedKey::Escape, Key::Char(ch::kEsc), false},
}};

}  // namespace

KeyAction KeyFromNamed(NamedKey name, char letter, KeyModifiers mods) {
    if (mods.alt && (name == NamedKey::Return || name == NamedKey::KeypadEnter))
        return {KeyAction::Kind::ToggleFullScreen, {}};
    if (name == NamedKey::F12) return {KeyAction::Kind::ScreenCopy, {}};
    // Ctrl+letter is a control character. With Alt as well it is AltGr on some systems, which
    // types a character of its own.
    if (mods.ctrl && !mods.alt && letter >= 'a' && letter <= 'z')
        return {KeyAction::Kind::Press, Key::Char(static_cast<std::uint8_t>(letter - 'a' + 1))};
    if (name == NamedKey::None) return {};
    for (const Binding& b : kBindings) {
        if (b.name != name) continue;
        if (b.keypad && mods.numLock) return {};  // the keypad types digits: the text has them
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
