#include "platform/web/dom_keys.h"

#include <algorithm>
#include <string>

namespace curvarium {
namespace {

struct DomName {
    std::string_view key;
    NamedKey name;
};

constexpr DomName kDomNames[] = {
    {"F1", NamedKey::F1},
    {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},
    {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},
    {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},
    {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},
    {"F10", NamedKey::F10},
    {"F12", NamedKey::F12},
    {"ArrowUp", NamedKey::Up},
    {"ArrowDown", NamedKey::Down},
    {"ArrowLeft", NamedKey::Left},
    {"ArrowRight", NamedKey::Right},
    {"Home", NamedKey::Home},
    {"End", NamedKey::End},
    {"PageUp", NamedKey::PageUp},
    {"PageDown", NamedKey::PageDown},
    {"Insert", NamedKey::Insert},
    {"Delete", NamedKey::Delete},
    {"Backspace", NamedKey::Backspace},
    {"Tab", NamedKey::Tab},
    {"Enter", NamedKey::Return},
    {"Escape", NamedKey::Escape},
    // Old names some browsers still send.
    {"Esc", NamedKey::Escape},
    {"Del", NamedKey::Delete},
};

NamedKey NameOf(std::string_view key) {
    for (const DomName& d : kDomNames)
        if (d.key == key) return d.name;
    return NamedKey::None;
}

// The letter of the key for Ctrl+letter: the layout's letter where it is one, else the physical
// key's ("KeyA"), so that Ctrl+C still means Ctrl+C on a non-Latin layout.
char LetterOf(std::string_view key, std::string_view code) {
    if (key.size() == 1) {
        char c = key[0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') return c;
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    return 0;
}

// One character of text: one UTF-8 sequence, a first byte and only continuation bytes (10xxxxxx)
// after it (named keys are longer words).
bool IsOneCharacter(std::string_view key) {
    return std::count_if(key.begin(), key.end(), [](char c) {
               return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
           }) == 1;
}

}  // namespace

DomKeyResult KeysFromDom(std::string_view key, std::string_view code, bool ctrl, bool alt) {
    DomKeyResult result;
    KeyModifiers mods;
    mods.ctrl = ctrl;
    mods.alt = alt;
    KeyAction action = KeyFromNamed(NameOf(key), LetterOf(key, code), mods);
    if (action.kind == KeyAction::Kind::ToggleFullScreen) {
        result.toggleFullScreen = true;
    } else if (action.kind == KeyAction::Kind::ScreenCopy) {
        result.screenCopy = true;
    } else if (action.kind == KeyAction::Kind::Press) {
        result.presses.push_back(action.key);
    } else if (IsOneCharacter(key) && (!ctrl || alt)) {
        // A typed character (AltGr is Ctrl+Alt on some systems and types one too).
        result.presses = KeysFromText(std::string(key).c_str());
    }
    return result;
}

}  // namespace curvarium
