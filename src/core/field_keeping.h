#pragma once
// The eleven menu fields as they travel outside the program: put into the menu at the start (from
// an exercise file, the state of the last run, the page's address or its storage) and handed out
// each time they change (to be kept for the next run or shared). The entry points fill it in;
// the menu's key loop uses it. Without values and hooks the menu starts as it always has.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/plot_parameters.h"

namespace curvarium {

// One field by its outside name ("F", "xleft", ...) and its value as written there, UTF-8.
struct NamedValue {
    std::string name;
    std::string value;
    bool operator==(const NamedValue&) const = default;
};

struct FieldKeeping {
    // Put into the fields once the menu has started, each checked as if typed.
    std::vector<NamedValue> startValues;
    // The values left out of startValues, one line each (Spanish, UTF-8); called once, only when
    // there is one.
    std::function<void(const std::vector<std::string>&)> notes;
    // The fields as the menu starts with them (after startValues), by their outside names in
    // field order.
    std::function<void(const std::vector<NamedValue>&)> started;
    // The fields after each change, as started gives them.
    std::function<void(const std::vector<NamedValue>&)> changed;
    // The fields as the run leaves them, once it ends after the menu had started.
    std::function<void(const std::vector<NamedValue>&)> atEnd;
    // What was last handed to changed (or the fields as the menu started).
    std::vector<NamedValue> lastHanded;
    bool menuStarted = false;
};

}  // namespace curvarium
