/*
 * Checks how KeysFromDom turns a browser key event, given as key text, physical key code and the
 * Ctrl and Alt states, into key presses for the emulated PC. A table of cases runs through one
 * parameterized test, which compares the presses and requires both page actions to stay off. A
 * separate test covers the two combinations that set a page action and give no press. Both also
 * check handled(), which tells whether the event is kept from the browser.
 */
#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>

namespace curvarium {
namespace {

// One row of the table, filled by position, so a new or moved field means changing every row
// below.
struct DomCase {
    const char* name;
    // UTF-8 text of what the layout produces, or a key's name such as "ArrowUp". One character may
    // take several bytes: ñ has two and ≥ three, yet each expects a single press.
    const char* key;
    // Names the key's physical position whatever the layout, so it can differ from the key text:
    // on AZERTY "KeyA" arrives with "q".
    const char* code;
    bool ctrl;
    bool alt;
    // Empty means that the event gives no press and must be left to the browser.
    std::vector<Key> presses;
};

class DomKeyTable : public ::testing::TestWithParam<DomCase> {};

// Alt+Enter and F12 can't be rows here: they are handled without any press, which breaks both the
// flag checks and the last comparison.
TEST_P(DomKeyTable, MapsToThePcsKeysAsTheWindowDoes) {
    const DomCase& c = GetParam();
    DomKeyResult result = KeysFromDom(c.key, c.code, c.ctrl, c.alt);
    EXPECT_EQ(result.presses, c.presses) << c.name;
    EXPECT_FALSE(result.toggleFullScreen) << c.name;
    EXPECT_FALSE(result.screenCopy) << c.name;
    // Whatever reaches the PC is kept from the browser, and nothing else is.
    EXPECT_EQ(result.handled(), !c.presses.empty()) << c.name;
}

// Ctrl rows expect the letter's place in the alphabet, in either case: L gives 12, S gives 19.
// "NumLock" has an L fourth, just where "KeyL" has its letter, so the "Key" prefix matters. The
// "с" of the Ctrl+C row is Cyrillic; a Latin c would no longer exercise the fallback to the
// physical key.
INSTANTIATE_TEST_SUITE_P(
    Keys, DomKeyTable,
    ::testing::Values(
        DomCase{"F1 (the browser's help)", "F1", "F1", false, false, {Key::Scan(scan::kF1)}},
        DomCase{"F5 (the browser's reload)", "F5", "F5", false, false, {Key::Scan(scan::kF5)}},
        DomCase{"F10", "F10", "F10", false, false, {Key::Scan(scan::kF10)}},
        DomCase{"F11 stays the browser's", "F11", "F11", false, false, {}},
        DomCase{"Up", "ArrowUp", "ArrowUp", false, false, {Key::Scan(scan::kUp)}},
        DomCase{"keypad 8 without Num Lock",
                "ArrowUp",
                "Numpad8",
                false,
                false,
                {Key::Scan(scan::kUp)}},
        DomCase{
            "keypad 8 with Num Lock types a digit", "8", "Numpad8", false, false, {Key::Char('8')}},
        DomCase{"PageDown", "PageDown", "PageDown", false, false, {Key::Scan(scan::kPgDn)}},
        DomCase{"Delete", "Delete", "Delete", false, false, {Key::Scan(scan::kDelete)}},
        DomCase{"Backspace", "Backspace", "Backspace", false, false, {Key::Char(8)}},
        DomCase{"Tab (would leave the page)", "Tab", "Tab", false, false, {Key::Char(9)}},
        DomCase{"Enter", "Enter", "Enter", false, false, {Key::Char(13)}},
        DomCase{"keypad Enter", "Enter", "NumpadEnter", false, false, {Key::Char(13)}},
        DomCase{"Escape", "Escape", "Escape", false, false, {Key::Char(27)}},
        DomCase{"Ctrl+L (the address bar)", "l", "KeyL", true, false, {Key::Char(12)}},
        DomCase{"Ctrl+Shift+S", "S", "KeyS", true, false, {Key::Char(19)}},
        DomCase{"Ctrl+C on a Cyrillic layout", "с", "KeyC", true, false, {Key::Char(3)}},
        // On a French layout the letter is the layout's, not the physical key's.
        DomCase{"Ctrl+Q on AZERTY", "q", "KeyA", true, false, {Key::Char(17)}},
        DomCase{"Ctrl+Shift+A on AZERTY", "A", "KeyQ", true, false, {Key::Char(1)}},
        DomCase{"Ctrl+Shift+Z on AZERTY", "Z", "KeyW", true, false, {Key::Char(26)}},
        // Where the layout's key is no letter the physical key's letter counts.
        DomCase{"Ctrl+A on a Cyrillic layout", "ф", "KeyA", true, false, {Key::Char(1)}},
        DomCase{"Ctrl+Z on a Cyrillic layout", "я", "KeyZ", true, false, {Key::Char(26)}},
        DomCase{"Ctrl+Q on Dvorak, whose Q key types '", "'", "KeyQ", true, false, {Key::Char(17)}},
        DomCase{"Ctrl+Num Lock is no Ctrl+L", "NumLock", "NumLock", true, false, {}},
        DomCase{"a letter", "a", "KeyA", false, false, {Key::Char('a')}},
        DomCase{"a capital", "X", "KeyX", false, false, {Key::Char('X')}},
        DomCase{"a blank", " ", "Space", false, false, {Key::Char(' ')}},
        DomCase{"ñ", "ñ", "Semicolon", false, false, {Key::Char(0xA4)}},
        DomCase{"AltGr types its character", "@", "Digit2", true, true, {Key::Char('@')}},
        DomCase{"Alt+letter types the letter", "x", "KeyX", false, true, {Key::Char('x')}},
        DomCase{"a character the code page lacks", "€", "KeyE", false, false, {}},
        DomCase{"a sign of three bytes the code page has",
                "≥",
                "Period",
                false,
                false,
                {Key::Char(0xF2)}},
        DomCase{"a key of two characters types neither", "ñe", "Semicolon", false, false, {}},
        DomCase{"a dead key waits for its letter", "Dead", "BracketLeft", false, false, {}},
        DomCase{"Shift alone", "Shift", "ShiftLeft", false, false, {}},
        DomCase{"Ctrl+digit", "1", "Digit1", true, false, {}}));

// Here handled() must be true although presses is empty, so it can't be derived from the presses
// alone.
TEST(DomKeys, AltEnterAndF12AreThePagesOwnAndKeptFromTheBrowser) {
    DomKeyResult full = KeysFromDom("Enter", "Enter", false, true);
    EXPECT_TRUE(full.toggleFullScreen);
    EXPECT_FALSE(full.screenCopy);
    EXPECT_TRUE(full.presses.empty());
    EXPECT_TRUE(full.handled());
    DomKeyResult copy = KeysFromDom("F12", "F12", false, false);
    EXPECT_TRUE(copy.screenCopy);
    EXPECT_FALSE(copy.toggleFullScreen);
    EXPECT_TRUE(copy.presses.empty());
    EXPECT_TRUE(copy.handled());
}

}  // namespace
}  // namespace curvarium
