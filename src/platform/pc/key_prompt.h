#pragma once
// What the screen that waits for a key asks for, as the program knows it: the screen's name, the
// keys it acts on with the names the screen gives them, the field with the cursor, the box or
// question shown and a result to read out. The program sets it before each key wait; a host
// that offers keys of its own (the page's key bar) or reads the screen aloud takes it from here
// rather than from the picture, whose cells can mislead (a box over the fields, a pictograph
// used as a symbol).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/key.h"

namespace curvarium {

struct PromptKey {
    Key key;
    std::string cap;    // the key's name on the keyboard: "M", "F1", "RETURN", "←" (UTF-8)
    std::string label;  // what the screen calls it: "Menú anterior" (UTF-8; may be empty)
    bool operator==(const PromptKey&) const = default;
};

struct PromptField {
    std::string label;  // "Eje X izquierda ≤ 0", "F(x)" (UTF-8)
    std::string value;  // the field's text as the program holds it (UTF-8)
    bool operator==(const PromptField&) const = default;
};

struct KeyPrompt {
    std::string screen;           // the screen's name: "PANTALLA MENU", "AYUDA, página 3"
    std::vector<PromptKey> keys;  // the keys the wait acts on, in the screen's order
    bool typing = false;          // typed characters are taken (a field, a number)
    std::vector<PromptField> fields;
    int currentField = -1;  // index into fields of the one with the cursor, or -1
    std::string question;   // the box or question on the screen, in words
    std::string result;     // a result to read out once (the calculator's, a study's)
    bool operator==(const KeyPrompt&) const = default;
};

// The record as one JSON object, for a host written in another language (the page):
// {"screen":..., "keys":[{"extended":false,"code":77,"cap":"M","label":"Menú anterior"}],
//  "typing":false, "fields":[{"label":...,"value":...}], "currentField":-1, "question":...,
//  "result":..., "fresh":true}; fresh is false when the wait was not described by the program.
std::string KeyPromptJson(const KeyPrompt& prompt, bool fresh);

}  // namespace curvarium
