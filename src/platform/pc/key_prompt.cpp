/*
 * Writes a key prompt as one JSON object, built by hand in a single string. Text values pass
 * through AppendString, which does the escaping, while KeyPromptJson itself places the braces and
 * commas, so a new member needs its own comma there.
 */
#include "platform/pc/key_prompt.h"

#include <cstdio>

namespace curvarium {
namespace {

void AppendString(std::string& out, const std::string& utf8) {
    out += '"';
    for (const char c : utf8) {
        // Plain char may be signed: a UTF-8 byte from 0x80 up would then compare as negative and
        // pass for a control character. Taken as unsigned, it is copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// The name is not escaped, so it must need no escaping.
void AppendMember(std::string& out, const char* name, const std::string& utf8) {
    out += '"';
    out += name;
    out += "\":";
    AppendString(out, utf8);
}

}  // namespace

std::string KeyPromptJson(const KeyPrompt& prompt, bool fresh) {
    std::string out = "{";
    AppendMember(out, "screen", prompt.screen);
    out += ",\"keys\":[";
    for (std::size_t i = 0; i < prompt.keys.size(); ++i) {
        const PromptKey& key = prompt.keys[i];
        if (i) out += ',';
        out += "{\"extended\":";
        out += key.key.extended ? "true" : "false";
        out += ",\"code\":" + std::to_string(key.key.code) + ",";
        AppendMember(out, "cap", key.cap);
        out += ',';
        AppendMember(out, "label", key.label);
        out += '}';
    }
    out += "],\"typing\":";
    out += prompt.typing ? "true" : "false";
    out += ",\"fields\":[";
    for (std::size_t i = 0; i < prompt.fields.size(); ++i) {
        if (i) out += ',';
        out += '{';
        AppendMember(out, "label", prompt.fields[i].label);
        out += ',';
        AppendMember(out, "value", prompt.fields[i].value);
        out += '}';
    }
    out += "],\"currentField\":" + std::to_string(prompt.currentField) + ",";
    AppendMember(out, "question", prompt.question);
    out += ',';
    AppendMember(out, "result", prompt.result);
    out += ",\"fresh\":";
    out += fresh ? "true" : "false";
    out += '}';
    return out;
}

}  // namespace curvarium
