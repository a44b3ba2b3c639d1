#include "expr/compile_core.h"

#include <array>
#include <charconv>
#include <string>

#include "expr/instruction_list.h"

namespace curvarium {

namespace {

using status::kBadCharacterPair;
using status::kBadTokenSequence;
using status::kIllegalCharacter;
using status::kNotDefined;
using status::kOk;
using status::kUnbalancedClose;
using status::kUnclosedParenthesis;
using status::kUnknownFunction;

// Characters are code page 437 bytes; every test works on the unsigned value, so bytes of 128 and
// above are just characters that no rule accepts.
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsDigitOrPoint(unsigned char c) {
    return IsDigit(c) || c == '.';
}
bool IsOperator(unsigned char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}
bool IsNameLetter(unsigned char c) {
    return c == 'S' || c == 'C' || c == 'T' || c == 'A' || c == 'L';
}

constexpr std::string_view kPiText = "3.141593";
constexpr std::string_view kEText = "2.718282";

// Function names in the order the tokeniser tries them; "LN(" is tried last.
struct FunctionName {
    std::string_view name;
    TokenCode code;
};
constexpr std::array<FunctionName, 17> kFunctionNames{{
    {"SEN(", TokenCode::kSinRad},
    {"SEG(", TokenCode::kSinDeg},
    {"ASE(", TokenCode::kAsinRad},
    {"ASG(", TokenCode::kAsinDeg},
    {"COS(", TokenCode::kCosRad},
    {"COG(", TokenCode::kCosDeg},
    {"ACO(", TokenCode::kAcosRad},
    {"ACG(", TokenCode::kAcosDeg},
    {"TAN(", TokenCode::kTanRad},
    {"TAG(", TokenCode::kTanDeg},
    {"ATA(", TokenCode::kAtanRad},
    {"ATG(", TokenCode::kAtanDeg},
    {"ABS(", TokenCode::kAbs},
    {"LOG(", TokenCode::kLog10},
    {"ALO(", TokenCode::kExp10},
    {"ALN(", TokenCode::kExpE},
    {"LN(", TokenCode::kLn},
}};

bool StartsAt(std::string_view text, std::size_t at, std::string_view word) {
    return text.substr(at, word.size()) == word;
}

// Wraps the text in one pair of parentheses, upper-cases a-z, and rewrites EXP( to ALN( and the
// constants PI, P and NE to their digits, in one pass from the left. The inserted characters are
// never rewritten again (no rule starts with a digit, a point, "L", "N(" or "(").
//
// A constant written against a digit or a point would silently merge with it into one literal
// (2PI would read as 23.141593, PI2 as 3.1415932). The character-pair check rejects a digit next
// to X, "(" or a function name, and this case is rejected the same way: touchesNumber is set
// and the pair check then fails with BadCharacterPair.
std::string Normalise(std::string_view text, bool& touchesNumber) {
    std::string wrapped;
    wrapped.reserve(text.size() + 2);
    wrapped.push_back('(');
    for (char c : text) wrapped.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c);
    wrapped.push_back(')');

    std::string out;
    out.reserve(wrapped.size() + 16);
    touchesNumber = false;
    auto constant = [&](std::string_view digits, std::size_t at, std::size_t length) {
        bool before = !out.empty() && IsDigitOrPoint(static_cast<unsigned char>(out.back()));
        bool after = at + length < wrapped.size() &&
                     IsDigitOrPoint(static_cast<unsigned char>(wrapped[at + length]));
        if (before || after) touchesNumber = true;
        out += digits;
    };
    std::string_view w = wrapped;
    for (std::size_t i = 0; i < w.size();) {
        if (StartsAt(w, i, "EXP(")) {
            out += "ALN(";
            i += 4;
        } else if (StartsAt(w, i, "PI")) {
            constant(kPiText, i, 2);
            i += 2;
        } else if (w[i] == 'P') {
            constant(kPiText, i, 1);
            i += 1;
        } else if (StartsAt(w, i, "NE")) {
            constant(kEText, i, 2);
            i += 2;
        } else {
            out.push_back(w[i]);
            i += 1;
        }
    }
    return out;
}

// The check of adjacent characters and of decimal points, over every character but the outer
// parentheses.
bool CharacterPairsPass(std::string_view t) {
    int points = 0;
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        const auto prev = static_cast<unsigned char>(t[i - 1]);
        const auto cur = static_cast<unsigned char>(t[i]);
        const auto next = static_cast<unsigned char>(t[i + 1]);
        if (IsOperator(prev) && (IsOperator(cur) || cur == ')')) return false;
        if (prev == '(' && (cur == '*' || cur == '/' || cur == '^' || cur == ')')) return false;
        if (prev == 'X' && (IsDigitOrPoint(cur) || cur == 'X')) return false;
        if ((IsDigitOrPoint(prev) || prev == 'X') &&
            (cur == 'X' || cur == '(' || IsNameLetter(cur)))
            return false;
        if (prev == ')' && (IsDigitOrPoint(cur) || IsNameLetter(cur) || cur == 'X')) return false;
        if (cur == '.') {
            ++points;
            if (points >= 2 || (!IsDigit(prev) && !IsDigit(next)) || prev == '.') return false;
        } else if (!IsDigit(cur)) {
            points = 0;
        }
    }
    return true;
}

bool IsLegal(unsigned char c) {
    return (c >= 40 && c <= 43) || (c >= 45 && c <= 57) || c == 'X' || c == '^' || IsNameLetter(c);
}

TokenCode SymbolCode(unsigned char c) {
    switch (c) {
        case '(':
            return TokenCode::kOpen;
        case ')':
            return TokenCode::kClose;
        case '+':
            return TokenCode::kPlus;
        case '-':
            return TokenCode::kMinus;
        case '*':
            return TokenCode::kTimes;
        case '/':
            return TokenCode::kDivide;
        default:
            return TokenCode::kPower;
    }
}

bool IsSymbol(unsigned char c) {
    return c == '(' || c == ')' || IsOperator(c);
}

// The token list is a fixed table of 100 tokens. No text that fits a field or the calculator line
// comes near it; a longer text that would overflow it is refused as a bad token sequence.
class TokenWriter {
  public:
    explicit TokenWriter(CompiledExpression& e) : e_(e) {}
    bool Append(Token token) {
        if (e_.tokenCount >= CompiledExpression::kCapacity) return false;
        e_.tokens[static_cast<std::size_t>(++e_.tokenCount)] = token;
        return true;
    }

  private:
    CompiledExpression& e_;
};

// Reads a run of digits with at most one point (5. and .5 allowed) as a single. False when the
// value lies beyond the single range; a value too small for it is an underflow and reads as 0.
bool ReadLiteral(std::string_view digits, float& value) {
    value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::fixed);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        for (char c : digits) {
            if (c == '.') break;
            if (c != '0') return false;  // a whole part of 1 or more: overflow
        }
        value = 0;
    }
    return true;
}

float Tokenise(CompiledExpression& e, std::string_view t) {
    e.tokens.fill(Token{});
    e.tokenCount = 0;
    e.maxDepth = 0;
    e.instructions.count = 0;
    e.instructions.alwaysFaults = false;
    TokenWriter writer(e);
    int depth = 0;
    std::size_t pendingStart = std::string_view::npos;

    // Appends the pending number, if any. Returns kOk, kNotDefined (literal overflow) or
    // kBadTokenSequence (table full).
    auto flush = [&](std::size_t end) -> float {
        if (pendingStart == std::string_view::npos) return kOk;
        float value = 0;
        if (!ReadLiteral(t.substr(pendingStart, end - pendingStart), value)) return kNotDefined;
        pendingStart = std::string_view::npos;
        return writer.Append(Token{TokenCode::kNumber, value}) ? kOk : kBadTokenSequence;
    };

    const std::size_t n = t.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (!IsLegal(c)) return kIllegalCharacter;
        if (IsSymbol(c)) {
            if (c == '(') {
                ++depth;
                if (depth > e.maxDepth) e.maxDepth = static_cast<std::int16_t>(depth);
            } else if (c == ')') {
                --depth;
                if (depth < 0 || (depth == 0 && n - i - 1 >= 2)) return kUnbalancedClose;
            }
            if (float s = flush(i); s != kOk) return s;
            if (!writer.Append(Token{SymbolCode(c), 0})) return kBadTokenSequence;
            ++i;
            continue;
        }
        if (IsDigitOrPoint(c)) {
            if (pendingStart == std::string_view::npos) pendingStart = i;
            ++i;
            continue;
        }
        if (float s = flush(i); s != kOk) return s;
        if (c == 'X') {
            if (!writer.Append(Token{TokenCode::kX, 0})) return kBadTokenSequence;
            ++i;
            continue;
        }
        // S, C, T, A or L: a function name, recognised only with its "(" right after it; the
        // "(" stays in the text and is read next as a token of its own.
        const FunctionName* match = nullptr;
        for (const FunctionName& f : kFunctionNames) {
            if (static_cast<unsigned char>(f.name[0]) == c && StartsAt(t, i, f.name)) {
                match = &f;
                break;
            }
        }
        if (match == nullptr) return kUnknownFunction;
        if (!writer.Append(Token{match->code, 0})) return kBadTokenSequence;
        i += match->name.size() - 1;
    }
    if (depth != 0) return kUnclosedParenthesis;
    return kOk;
}

bool IsOperatorCode(TokenCode c) {
    return c == TokenCode::kPlus || c == TokenCode::kMinus || c == TokenCode::kTimes ||
           c == TokenCode::kDivide || c == TokenCode::kPower;
}

// Checks adjacent tokens and rewrites a sign after "(": "+" is dropped, "-" becomes -1 *.
float CheckTokenSequence(CompiledExpression& e) {
    auto& tokens = e.tokens;
    auto code = [&](int k) {
        return (k >= 1 && k <= e.tokenCount) ? tokens[static_cast<std::size_t>(k)].code
                                             : TokenCode::kNumber;
    };
    for (int k = 1; k <= e.tokenCount;) {
        const TokenCode cur = code(k), next = code(k + 1), prev = code(k - 1);
        if (IsOperatorCode(cur) &&
            (next == TokenCode::kClose || next == TokenCode::kPlus || next == TokenCode::kMinus ||
             next == TokenCode::kTimes || next == TokenCode::kDivide))
            return kBadTokenSequence;
        if (cur == TokenCode::kOpen && (next == TokenCode::kTimes || next == TokenCode::kDivide ||
                                        next == TokenCode::kClose || prev == TokenCode::kClose))
            return kBadTokenSequence;
        if (cur == TokenCode::kClose &&
            (next == TokenCode::kSinDeg || next == TokenCode::kCosDeg ||
             next == TokenCode::kTanDeg || next == TokenCode::kAtanDeg || next == TokenCode::kLn))
            return kBadTokenSequence;
        if (cur == TokenCode::kOpen && next == TokenCode::kPlus) {
            for (int j = k + 1; j < e.tokenCount; ++j)
                tokens[static_cast<std::size_t>(j)] = tokens[static_cast<std::size_t>(j + 1)];
            tokens[static_cast<std::size_t>(e.tokenCount)] = Token{};
            --e.tokenCount;
            continue;  // look at the same "(" again
        }
        if (cur == TokenCode::kOpen && next == TokenCode::kMinus) {
            if (e.tokenCount >= CompiledExpression::kCapacity) return kBadTokenSequence;
            for (int j = e.tokenCount; j >= k + 2; --j)
                tokens[static_cast<std::size_t>(j + 1)] = tokens[static_cast<std::size_t>(j)];
            ++e.tokenCount;
            tokens[static_cast<std::size_t>(k + 1)] = Token{TokenCode::kNumber, -1};
            tokens[static_cast<std::size_t>(k + 2)] = Token{TokenCode::kTimes, 0};
        }
        ++k;
    }
    return kOk;
}

}  // namespace

float CompileText(CompiledExpression& expression, std::string_view text) {
    // Whatever happens below, the previous expression is no longer the current one: an
    // evaluation after a failed compilation finds nothing to run and is not defined.
    expression.instructions.count = 0;
    bool constantTouchesNumber = false;
    const std::string t = Normalise(text, constantTouchesNumber);
    if (!CharacterPairsPass(t) || constantTouchesNumber) return kBadCharacterPair;
    if (float s = Tokenise(expression, t); s != kOk) return s;
    if (float s = CheckTokenSequence(expression); s != kOk) return s;
    // The checks above leave only well-formed token lists; a list the instruction builder could
    // not follow would be refused rather than evaluated.
    if (!PrepareInstructions(expression)) return kBadTokenSequence;
    return kOk;
}

}  // namespace curvarium
