#pragma once
// The bytes a printed report starts with, for tests that check what the printer received.

#include <string>
#include <vector>

namespace curvarium::testing {

inline const std::string kCrLf = "\r\n";
// ESC D 15 35 0 (tab stops), ESC G and ESC E, each mode line ended with CR LF.
inline const std::string kModes = std::string(
                                      "\x1b"
                                      "D\x0f#") +
                                  '\0' +
                                  "\x1bG\r\n\x1b"
                                  "E\r\n";

// Two empty lines, the printer modes, each function text in double width, two empty lines.
inline std::string ReportHead(const std::vector<std::string>& functions) {
    std::string out = kCrLf + kCrLf + kModes;
    for (const std::string& f : functions) out += "\x0e" + f + kCrLf;
    return out + kCrLf + kCrLf;
}

}  // namespace curvarium::testing
