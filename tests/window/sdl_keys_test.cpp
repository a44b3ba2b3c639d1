/*
 * Checks how SDL input becomes PC keys along two paths that must not both report the same
 * keystroke. KeyFromSdl takes a key code with its modifiers and answers with a press, a window
 * action or nothing. KeysFromText takes UTF-8 text and gives one key for each character it can
 * represent. Keys that type a character on their own, such as a plain letter, are therefore
 * expected to give nothing on the first path and are left to the second.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"

namespace curvarium {
namespace {

struct KeyCase {
    // Printed when the case fails, since the generated test names carry only an index.
    const char* name;
    SDL_Keycode sym;
    // SDL modifier bits, or-ed together when several are held, as in KMOD_LCTRL | KMOD_LSHIFT.
    std::uint16_t mod;
    KeyAction expected;
};

constexpr KeyAction Press(Key key) {
    return {KeyAction::Kind::Press, key};
}
// The value-initialized action, which KeyFromSdl must equal when a key is to be ignored or left to
// text input.
constexpr KeyAction kNothing{};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, MapsToThePcsKey) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(KeyFromSdl(c.sym, c.mod), c.expected) << c.name;
}

// Ctrl with a letter gives its place in the alphabet: a is 1, c is 3, z is 26, with Shift making
// no difference. Alt held as well cancels this, because AltGr may arrive as Ctrl+Alt and has to
// type its own character. Num Lock decides whether keypad 8 is an arrow or a digit left to text.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase{"F1", SDLK_F1, KMOD_NONE, Press(Key::Scan(scan::kF1))},
        KeyCase{"F10", SDLK_F10, KMOD_NONE, Press(Key::Scan(scan::kF10))},
        KeyCase{"F11 is not a PC key here", SDLK_F11, KMOD_NONE, kNothing},
        KeyCase{"Up", SDLK_UP, KMOD_NONE, Press(Key::Scan(scan::kUp))},
        KeyCase{"Left", SDLK_LEFT, KMOD_NONE, Press(Key::Scan(scan::kLeft))},
        KeyCase{"PgUp", SDLK_PAGEUP, KMOD_NONE, Press(Key::Scan(scan::kPgUp))},
        KeyCase{"PgDn", SDLK_PAGEDOWN, KMOD_NONE, Press(Key::Scan(scan::kPgDn))},
        KeyCase{"Home", SDLK_HOME, KMOD_NONE, Press(Key::Scan(scan::kHome))},
        KeyCase{"End", SDLK_END, KMOD_NONE, Press(Key::Scan(scan::kEnd))},
        KeyCase{"Delete", SDLK_DELETE, KMOD_NONE, Press(Key::Scan(scan::kDelete))},
        KeyCase{"Backspace", SDLK_BACKSPACE, KMOD_NONE, Press(Key::Char(8))},
        KeyCase{"Tab", SDLK_TAB, KMOD_NONE, Press(Key::Char(9))},
        KeyCase{"Return", SDLK_RETURN, KMOD_NONE, Press(Key::Char(13))},
        KeyCase{"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, Press(Key::Char(13))},
        KeyCase{"Esc", SDLK_ESCAPE, KMOD_NONE, Press(Key::Char(27))},
        KeyCase{"Ctrl+A", SDLK_a, KMOD_LCTRL, Press(Key::Char(1))},
        KeyCase{"Ctrl+C", SDLK_c, KMOD_RCTRL, Press(Key::Char(3))},
        KeyCase{"Ctrl+Shift+Z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, Press(Key::Char(26))},
        KeyCase{"a letter alone types through text", SDLK_a, KMOD_NONE, kNothing},
        // Only letters make control characters; the keys around them type through text.
        KeyCase{"Ctrl+1", SDLK_1, KMOD_LCTRL, kNothing},
        KeyCase{"Ctrl+` (just before a)", SDLK_BACKQUOTE, KMOD_LCTRL, kNothing},
        KeyCase{"Ctrl+Delete (far after z)", SDLK_DELETE, KMOD_LCTRL,
                Press(Key::Scan(scan::kDelete))},
        // Keys without a character have codes past every letter's, whose last byte may still be
        // a letter's: F13's is an h.
        KeyCase{"Ctrl+F13 (past z, a byte of h)", SDLK_F13, KMOD_LCTRL, kNothing},
        KeyCase{"AltGr (Ctrl+Alt) types through text", SDLK_q, KMOD_LCTRL | KMOD_RALT, kNothing},
        KeyCase{"Alt+Enter", SDLK_RETURN, KMOD_LALT,
                KeyAction{KeyAction::Kind::ToggleFullScreen, {}}},
        KeyCase{"F12 copies the window, it is no PC key", SDLK_F12, KMOD_NONE,
                KeyAction{KeyAction::Kind::ScreenCopy, {}}},
        KeyCase{"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, Press(Key::Scan(scan::kUp))},
        KeyCase{"keypad 8 with Num Lock types a digit", SDLK_KP_8, KMOD_NUM, kNothing},
        KeyCase{"keypad . without Num Lock", SDLK_KP_PERIOD, KMOD_NONE,
                Press(Key::Scan(scan::kDelete))}));

TEST(KeysFromText, TypedCharactersBecomeCodePage437) {
    EXPECT_EQ(KeysFromText("a"), std::vector<Key>{Key::Char('a')});
    // Each letter is two bytes in UTF-8, so eight bytes must give four keys. The outer parentheses
    // keep the macro from splitting its argument at the commas inside the braces.
    EXPECT_EQ(KeysFromText("ñÑáé"), (std::vector<Key>{Key::Char(0xA4), Key::Char(0xA5),
                                                      Key::Char(0xA0), Key::Char(0x82)}));
    // Unicode puts this sign at 0xB1, so passing the code point through unchanged would fail here.
    EXPECT_EQ(KeysFromText("±"), std::vector<Key>{Key::Char(0xF1)});
    // A question mark really typed must survive, so it cannot double as the marker for characters
    // that failed to convert.
    EXPECT_EQ(KeysFromText("?"), std::vector<Key>{Key::Char('?')});
    // What the code page lacks is dropped, not typed as a question mark.
    EXPECT_EQ(KeysFromText("€x"), std::vector<Key>{Key::Char('x')});
    EXPECT_TRUE(KeysFromText("").empty());
    EXPECT_TRUE(KeysFromText(nullptr).empty());
    // A truncated sequence at the end does not read past it.
    EXPECT_TRUE(KeysFromText("\xC3").empty());
    // A stray continuation byte does not swallow the characters after it.
    EXPECT_EQ(KeysFromText("\xA9xy"), (std::vector<Key>{Key::Char('x'), Key::Char('y')}));
}

}  // namespace
}  // namespace curvarium
