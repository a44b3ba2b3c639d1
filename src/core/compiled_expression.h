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

// One step of the instruction list that the compiler prepares from the tokens: an accumulator
// machine with a stack for pending left operands. Each operation is the same arithmetic on the same
// operands as the token reduction, so the two give bit-identical values and the same faults.
enum class Step : std::uint8_t {
    kLoadConst,     // acc = value
    kLoadX,         // acc = x
    kPush,          // push acc
    kPushX,         // push acc, acc = x
    kPushConst,     // push acc, acc = value
    kAddConst,      // acc = acc + value
    kAddX,          // acc = acc + x
    kAddPop,        // acc = pop + acc
    kSubConst,      // acc = acc - value
    kSubX,          // acc = acc - x
    kSubFromConst,  // acc = value - acc
    kSubFromX,      // acc = x - acc
    kSubPop,        // acc = pop - acc
    kMulConst,      // acc = acc * value
    kMulX,          // acc = acc * x
    kMulPop,        // acc = pop * acc
    kDivConst,      // acc = acc / value
    kDivX,          // acc = acc / x
    kDivIntoConst,  // acc = value / acc
    kDivIntoX,      // acc = x / acc
    kDivPop,        // acc = pop / acc
    kSquare,        // acc = acc ^ 2
    kPowConst,      // acc = acc ^ value
    kPowX,          // acc = acc ^ x
    kPowOfConst,    // acc = value ^ acc
    kPowOfX,        // acc = x ^ acc
    kPowPop,        // acc = pop ^ acc
    kFunction,      // acc = function(acc)
    kEnd,           // result = acc
};

struct Instruction {
    Step step = Step::kLoadConst;
    TokenCode function = TokenCode::kNumber;
    std::uint8_t handler = 0;   // which code runs the step (see instruction_list.h)
    bool pushesXFirst = false;  // the step first pushes the accumulator and loads x
    float value = 0;
};

struct InstructionList {
    static constexpr int kCapacity = 256;
    static constexpr int kStackCapacity = 128;
    std::int16_t count = 0;     // steps in use, the last one kEnd; the first one a load
    bool alwaysFaults = false;  // a constant part of the expression faults: defined nowhere
    std::array<Instruction, kCapacity> steps{};
};

struct CompiledExpression {
    static constexpr int kCapacity = 100;
    std::int16_t tokenCount = 0;
    std::int16_t maxDepth = 0;
    std::array<Token, kCapacity + 1> tokens{};  // 1..tokenCount in use; 0 never written
    InstructionList instructions;               // prepared from tokens by the compiler
};

}  // namespace curvarium
