#pragma once
// What the key-script fuzz target checks for any text, shared with the test that replays the kept
// inputs: the parser gives a script or a located error, and a parsed script written back as text
// reads back as the same items.

#include <string>
#include <string_view>

#include "platform/headless/script.h"

namespace curvarium::fuzz {

// Empty when the text passes; else what went wrong.
inline std::string CheckScriptText(std::string_view text) {
    const ScriptParseResult parsed = ParseScript(text);
    if (!parsed.ok) {
        if (parsed.errorLine < 1 || parsed.errorColumn < 1 || parsed.error.empty())
            return "an error without a place or a message";
        return {};
    }
    const ScriptParseResult back = ParseScript(ScriptText(parsed.items));
    if (!back.ok) return "the written script does not read back: " + back.error;
    if (back.items.size() != parsed.items.size()) return "the written script has other items";
    for (std::size_t i = 0; i < parsed.items.size(); ++i) {
        const ScriptItem& a = parsed.items[i];
        const ScriptItem& b = back.items[i];
        if (a.kind != b.kind || a.name != b.name || a.polls != b.polls ||
            (a.kind != ScriptItem::Kind::Wait && a.kind != ScriptItem::Kind::Shot &&
             !(a.key == b.key)))
            return "item " + std::to_string(i) + " reads back otherwise";
    }
    return {};
}

}  // namespace curvarium::fuzz
