/*
 * Translates an SDL key-down into the terms of the shared key table. The key code is looked up
 * among the named keys and separately tested for being a letter. Both results go with the
 * modifiers to KeyFromNamed, which decides the action.
 */
#include "platform/sdl/sdl_keys.h"

#include <array>

namespace curvarium {
namespace {

struct SdlName {
    SDL_Keycode sym;
    NamedKey name;
};

// Both Return codes share one name, while the keypad's Enter and digits keep names of their own.
// F11 has no row, so it stays NamedKey::None.
constexpr auto kSdlNames = std::to_array<SdlName>({
    {SDLK_F1, NamedKey::F1},
    {SDLK_F2, NamedKey::F2},
    {SDLK_F3, NamedKey::F3},
    {SDLK_F4, NamedKey::F4},
    {SDLK_F5, NamedKey::F5},
    {SDLK_F6, NamedKey::F6},
    {SDLK_F7, NamedKey::F7},
    {SDLK_F8, NamedKey::F8},
    {SDLK_F9, NamedKey::F9},
    {SDLK_F10, NamedKey::F10},
    {SDLK_F12, NamedKey::F12},
    {SDLK_UP, NamedKey::Up},
    {SDLK_DOWN, NamedKey::Down},
    {SDLK_LEFT, NamedKey::Left},
    {SDLK_RIGHT, NamedKey::Right},
    {SDLK_HOME, NamedKey::Home},
    {SDLK_END, NamedKey::End},
    {SDLK_PAGEUP, NamedKey::PageUp},
    {SDLK_PAGEDOWN, NamedKey::PageDown},
    {SDLK_INSERT, NamedKey::Insert},
    {SDLK_DELETE, NamedKey::Delete},
    {SDLK_KP_8, NamedKey::Keypad8},
    {SDLK_KP_2, NamedKey::Keypad2},
    {SDLK_KP_4, NamedKey::Keypad4},
    {SDLK_KP_6, NamedKey::Keypad6},
    {SDLK_KP_7, NamedKey::Keypad7},
    {SDLK_KP_1, NamedKey::Keypad1},
    {SDLK_KP_9, NamedKey::Keypad9},
    {SDLK_KP_3, NamedKey::Keypad3},
    {SDLK_KP_0, NamedKey::Keypad0},
    {SDLK_KP_PERIOD, NamedKey::KeypadPeriod},
    {SDLK_BACKSPACE, NamedKey::Backspace},
    {SDLK_TAB, NamedKey::Tab},
    {SDLK_RETURN, NamedKey::Return},
    {SDLK_RETURN2, NamedKey::Return},
    {SDLK_KP_ENTER, NamedKey::KeypadEnter},
    {SDLK_ESCAPE, NamedKey::Escape},
});

}  // namespace

KeyAction KeyFromSdl(SDL_Keycode sym, std::uint16_t mod) {
    NamedKey name = NamedKey::None;
    for (const SdlName& n : kSdlNames)
        if (n.sym == sym) name = n.name;
    // SDL's letter codes are contiguous and do not change with Shift: SDLK_c gives 'a' + 2 = 'c'.
    // Other keys leave 0.
    char letter = sym >= SDLK_a && sym <= SDLK_z ? static_cast<char>('a' + (sym - SDLK_a)) : 0;
    KeyModifiers mods;
    // KMOD_CTRL and KMOD_ALT each cover the left and right key, so one set bit is enough.
    mods.ctrl = (mod & KMOD_CTRL) != 0;
    mods.alt = (mod & KMOD_ALT) != 0;
    mods.numLock = (mod & KMOD_NUM) != 0;
    return KeyFromNamed(name, letter, mods);
}

}  // namespace curvarium
