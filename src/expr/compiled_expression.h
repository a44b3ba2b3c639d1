#pragma once
// The one current compiled expression and the codes of the shared evaluation status cell.

#include <array>
#include <cstdint>

namespace curvarium {

// Values of the shared status cell (a 32-bit float in the program record).
namespace status {
inline constexpr float kOk = 0;
inline constexpr float kUnbalancedClose = 1;
inline constexpr float kUnknownFunction = 2;
inline constexpr float kIllegalCharacter = 3;
inline constexpr float kUnclosedParenthesis = 4;
inline constexpr float kBadTokenSequence = 5;
inline constexpr float kBadCharacterPair = 7;
inline constexpr float kEvaluating = 10;
inline constexpr float kNotDefined = 11;
inline constexpr float kPrintingGuard = 40;
inline constexpr float kAllocationGuard = 50;
}  // namespace status

// Token codes; kNumber is the empty code of a number token.
enum class TokenCode : std::uint8_t {
    kNumber,
    kOpen,
    kClose,
    kPlus,
    kMinus,
    kTimes,
    kDivide,
    kPower,
    kX,
    kSinRad,   // SR
    kSinDeg,   // S
    kAsinRad,  // ASR
    kAsinDeg,  // AS
    kCosRad,   // CR
    kCosDeg,   // C
    kAcosRad,  // ACR
    kAcosDeg,  // AC
    kTanRad,   // TR
    kTanDeg,   // T
    kAtanRad,  // AR
    kAtanDeg,  // A
    kAbs,      // AB
    kLog10,    // LO
    kExp10,    // AG
    kExpE,     // AN
    kLn,       // L
};

struct Token {
    TokenCode code = TokenCode::kNumber;
    float value = 0;
    bool operator==(const Token&) const = default;
};

struct CompiledExpression {
    static constexpr int kCapacity = 100;
    std::int16_t tokenCount = 0;
    std::int16_t maxDepth = 0;
    std::array<Token, kCapacity + 1> tokens{};  // 1..tokenCount in use; 0 never written
};

}  // namespace curvarium
