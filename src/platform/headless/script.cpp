/*
 * Turns script text into a list of items and back again. ParseScript reads keys, braces and UTF-8
 * characters in one pass, then a second pass folds the key after each {POLLS n} into that item,
 * which is the form ScriptText expects. NamedKeys serves both directions, so a name added there
 * can be both read and written. Parsing stops at the first fault and reports its line and column.
 */
#include "platform/headless/script.h"

#include <cctype>
#include <map>

#include "platform/pc/cp437.h"

namespace curvarium {
namespace {

// Built once, on the first call, and shared by reference afterwards.
const std::map<std::string, Key>& NamedKeys() {
    static const std::map<std::string, Key> keys = [] {
        std::map<std::string, Key> k = {
            {"ENTER", Key::Char(ch::kReturn)},  {"ESC", Key::Char(ch::kEsc)},
            {"TAB", Key::Char(ch::kTab)},       {"BS", Key::Char(ch::kBackspace)},
            {"DEL", Key::Scan(scan::kDelete)},  {"UP", Key::Scan(scan::kUp)},
            {"DOWN", Key::Scan(scan::kDown)},   {"LEFT", Key::Scan(scan::kLeft)},
            {"RIGHT", Key::Scan(scan::kRight)}, {"PGUP", Key::Scan(scan::kPgUp)},
            {"PGDN", Key::Scan(scan::kPgDn)},   {"HOME", Key::Scan(scan::kHome)},
            {"END", Key::Scan(scan::kEnd)},
        };
        for (int f = 1; f <= 10; ++f)
            k["F" + std::to_string(f)] = Key::Scan(static_cast<std::uint8_t>(scan::kF1 + f - 1));
        // Letters map to the control codes 1 to 26, so CTRL+C is 3.
        for (char c = 'A'; c <= 'Z'; ++c)
            k[std::string("CTRL+") + c] = Key::Char(static_cast<std::uint8_t>(c - 'A' + 1));
        return k;
    }();
    return keys;
}

bool ValidShotName(const std::string& name) {
    // The name becomes part of a file name in the out folder, so a slash or a leading dot is
    // refused; "../x" fails on its first character.
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

// The name a key is written with; empty for a key typed as text.
std::string KeyName(const Key& key) {
    // The names of RETURN, ESC, TAB and BS before their CTRL+ twins.
    for (const char* preferred : {"ENTER", "ESC", "TAB", "BS"})
        if (NamedKeys().at(preferred) == key) return preferred;
    // The map runs in name order, so of several names for one key the alphabetically first is
    // written.
    for (const auto& [name, named] : NamedKeys())
        if (named == key) return name;
    return {};
}

}  // namespace

std::string ScriptText(const std::vector<ScriptItem>& items) {
    std::string out;
    for (const ScriptItem& item : items) {
        switch (item.kind) {
            case ScriptItem::Kind::Wait:
                out += "{WAIT}";
                continue;
            case ScriptItem::Kind::Shot:
                out += "{SHOT " + item.name + "}";
                continue;
            case ScriptItem::Kind::Polls:
                out += "{POLLS " + std::to_string(item.polls) + "}";
                // No continue here: the item carries its own key, which is written below, so a
                // count of 5 on ESC gives "{POLLS 5}{ESC}".
                break;
            case ScriptItem::Kind::Press:
                break;
        }
        const Key& key = item.key;
        // Names come before plain characters because some codes would be lost if written raw:
        // CTRL+J is 10, which the parser skips as a line break.
        if (std::string name = KeyName(key); !name.empty()) {
            out += "{" + name + "}";
            // The line break only splits the text into readable lines, as the parser does not take
            // it for a key.
            if (key.IsChar(ch::kReturn)) out += "\n";
        } else if (key.IsChar('{')) {
            // A lone brace would open a named item when the text is read back.
            out += "{{";
        } else if (!key.extended && key.code < 128) {
            // ASCII as it stands (control characters and DEL too: the parser types a byte as
            // itself), the rest as UTF-8 of its code page 437 character.
            out.push_back(static_cast<char>(key.code));
        } else if (!key.extended) {
            out += Utf8FromCp437(std::string(1, static_cast<char>(key.code)));
        }
    }
    return out;
}

ScriptParseResult ParseScript(std::string_view utf8) {
    ScriptParseResult result;
    // Both count from 1, and columns count characters rather than bytes, so an accented letter
    // moves the column by one.
    int line = 1, column = 1;
    auto fail = [&](int l, int c, std::string message) {
        result.ok = false;
        result.errorLine = l;
        result.errorColumn = c;
        result.error = std::move(message);
        // Returns a copy of the result, with the items read so far still in it; callers must look
        // at ok first.
        return result;
    };
    std::size_t i = 0;
    // A byte-order mark that some editors put at the start is not a key.
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < utf8.size()) {
        char c = utf8[i];
        // Line breaks press nothing, so a script may be wrapped freely; RETURN has to be written
        // as {ENTER}.
        if (c == '\n') {
            ++line;
            column = 1;
            ++i;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        // Must be tested before the single brace, or "{{" would be read as the start of a name.
        if (c == '{' && i + 1 < utf8.size() && utf8[i + 1] == '{') {
            result.items.push_back({ScriptItem::Kind::Press, Key::Char('{'), 0, {}, line, column});
            i += 2;
            column += 2;
            continue;
        }
        if (c == '{') {
            std::size_t close = utf8.find('}', i);
            std::size_t newline = utf8.find('\n', i);
            // A name may not run over a line end, so a forgotten brace is reported where it was
            // opened instead of swallowing the following lines.
            if (close == std::string_view::npos ||
                (newline != std::string_view::npos && newline < close))
                return fail(line, column, "unterminated {");
            std::string body(utf8.substr(i + 1, close - i - 1));
            // Split at the first space: "SHOT menu" gives the word SHOT and the argument "menu",
            // and "UP" gives an empty argument.
            std::string word = body.substr(0, body.find(' '));
            std::string argument =
                body.find(' ') == std::string::npos ? "" : body.substr(body.find(' ') + 1);
            if (word == "POLLS") {
                char* end = nullptr;
                long n = argument.empty() ? 0 : std::strtol(argument.c_str(), &end, 10);
                // The empty case is tested first because end is still null then. "12x" stops at
                // the x and is refused, and the upper bound keeps n within the int it is cast to.
                if (argument.empty() || *end != '\0' || n < 1 || n > 100000000)
                    return fail(line, column, "{POLLS n} needs a count from 1 up");
                result.items.push_back(
                    {ScriptItem::Kind::Polls, {}, static_cast<int>(n), {}, line, column});
            } else if (word == "WAIT" && argument.empty()) {
                result.items.push_back({ScriptItem::Kind::Wait, {}, 0, {}, line, column});
            } else if (word == "SHOT") {
                if (!ValidShotName(argument))
                    return fail(line, column,
                                "{SHOT NAME} needs a name of letters, digits, '_', '-' or '.'");
                result.items.push_back({ScriptItem::Kind::Shot, {}, 0, argument, line, column});
            } else {
                // Looks up the whole body, not just the word, so "{UP 2}" and "{WAIT 5}" end up
                // here as unknown keys.
                auto it = NamedKeys().find(body);
                if (it == NamedKeys().end())
                    return fail(line, column, "unknown key {" + body + "}");
                result.items.push_back({ScriptItem::Kind::Press, it->second, 0, {}, line, column});
            }
            // Counts both braces: in "{UP}" the closing one is 3 past i, so the column moves by 4.
            column += static_cast<int>(close - i + 1);
            i = close + 1;
            continue;
        }
        // One UTF-8 character typed as its code page 437 key.
        std::size_t length = 1;
        // The lead byte alone gives the length: 0xC3 starts a pair, 0xE2 a group of three. A stray
        // continuation byte counts as one and is left to the check below.
        auto lead = static_cast<unsigned char>(c);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // substr stops at the end of the text, so a character cut short there yields a shorter
        // piece.
        std::string_view typed = utf8.substr(i, length);
        std::string cp = Cp437(typed);
        // A character the PC's keyboard cannot type (or broken UTF-8) is a fault in the script,
        // not a "?" typed in its place.
        if (cp.size() != 1 || (cp == "?" && typed != "?"))
            return fail(line, column, "no key types this character");
        result.items.push_back({ScriptItem::Kind::Press,
                                Key::Char(static_cast<std::uint8_t>(cp[0])),
                                0,
                                {},
                                line,
                                column});
        i += length;
        ++column;
    }
    // A POLLS item applies to the key after it.
    for (std::size_t k = 0; k < result.items.size(); ++k) {
        if (result.items[k].kind != ScriptItem::Kind::Polls) continue;
        // Another {POLLS n}, a wait or a shot in between is refused too, since the count needs a
        // key to hold back.
        if (k + 1 >= result.items.size() || result.items[k + 1].kind != ScriptItem::Kind::Press)
            return fail(result.items[k].line, result.items[k].column,
                        "{POLLS n} must be followed by a key");
        result.items[k].key = result.items[k + 1].key;
        // The key now lives in the POLLS item; left in the list, it would be pressed a second
        // time. After the erase, k + 1 is the item that followed the key, so the loop skips
        // nothing.
        result.items.erase(result.items.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    }
    return result;
}

}  // namespace curvarium
