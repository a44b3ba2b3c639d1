#pragma once
// A key script for the headless PC: keys to press, shots to take, timed waits to let run out.

#include <string>
#include <vector>

#include "platform/pc/key.h"

namespace curvarium {

struct ScriptItem {
    enum class Kind { Press, Polls, Wait, Shot };
    Kind kind = Kind::Press;
    Key key;           // Press and Polls
    int polls = 0;     // Polls: the key arrives during the n-th following keyboard poll
    std::string name;  // Shot
    int line = 0;      // where the item stands in the script
    int column = 0;
};

struct ScriptParseResult {
    std::vector<ScriptItem> items;
    bool ok = true;
    int errorLine = 0;
    int errorColumn = 0;
    std::string error;
};

// Parses the script language (see the README): text is typed key by key, line breaks are
// ignored, "{{" types a brace, and {NAME} stands for a named key or a command.
ScriptParseResult ParseScript(std::string_view utf8);

// The script text that ParseScript reads back as the same items (line and column aside): a key
// with a name is written by its name, other characters as UTF-8 text, a line break after each
// RETURN.
std::string ScriptText(const std::vector<ScriptItem>& items);

}  // namespace curvarium
