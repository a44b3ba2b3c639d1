/*
 * Writes a compiled expression back as one line of text for comparison with a string literal:
 * TokenListText walks the tokens in order, formats numbers itself and takes the spelling of the
 * others from CodeText.
 */
#pragma once
// Shared helpers of the expression tests: token lists written as text.

#include <charconv>
#include <string>

#include "core/compiled_expression.h"

namespace curvarium::testing_support {

// The spellings are those of the token list, not of the typed text: SEN(-X) is listed as "( SR (
// -1 * X ) )". The switch has no default, so a compiler can warn when a new TokenCode lacks a
// case.
inline const char* CodeText(TokenCode code) {
    switch (code) {
        case TokenCode::kNumber:
            return "";
        case TokenCode::kOpen:
            return "(";
        case TokenCode::kClose:
            return ")";
        case TokenCode::kPlus:
            return "+";
        case TokenCode::kMinus:
            return "-";
        case TokenCode::kTimes:
            return "*";
        case TokenCode::kDivide:
            return "/";
        case TokenCode::kPower:
            return "^";
        case TokenCode::kX:
            return "X";
        case TokenCode::kSinRad:
            return "SR";
        case TokenCode::kSinDeg:
            return "S";
        case TokenCode::kAsinRad:
            return "ASR";
        case TokenCode::kAsinDeg:
            return "AS";
        case TokenCode::kCosRad:
            return "CR";
        case TokenCode::kCosDeg:
            return "C";
        case TokenCode::kAcosRad:
            return "ACR";
        case TokenCode::kAcosDeg:
            return "AC";
        case TokenCode::kTanRad:
            return "TR";
        case TokenCode::kTanDeg:
            return "T";
        case TokenCode::kAtanRad:
            return "AR";
        case TokenCode::kAtanDeg:
            return "A";
        case TokenCode::kAbs:
            return "AB";
        case TokenCode::kLog10:
            return "LO";
        case TokenCode::kExp10:
            return "AG";
        case TokenCode::kExpE:
            return "AN";
        case TokenCode::kLn:
            return "L";
    }
    // Reached only for a value that matches no case; it keeps the function from ending without a
    // return.
    return "?";
}

// The tokens 1..tokenCount separated by blanks; numbers in their shortest exact form.
inline std::string TokenListText(const CompiledExpression& e) {
    std::string out;
    // Tokens are counted from 1, so element 0 is not read, and a count of 0 gives an empty string.
    for (int k = 1; k <= e.tokenCount; ++k) {
        const Token& t = e.tokens[static_cast<std::size_t>(k)];
        if (!out.empty()) out += ' ';
        if (t.code == TokenCode::kNumber) {
            // to_chars adds no terminating zero, so r.ptr marks where the digits end.
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, t.value);
            out.append(buf, r.ptr);
        } else {
            out += CodeText(t.code);
        }
    }
    return out;
}

}  // namespace curvarium::testing_support
