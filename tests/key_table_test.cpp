// Num Lock changes only the keypad's digit keys and its point, which then type their digits
// (through the text, so the key itself means nothing); every other named key means the same
// with Num Lock on as off, so a student with Num Lock on keeps the function and cursor keys.

#include <gtest/gtest.h>

#include "platform/pc/key_table.h"

namespace curvarium {
namespace {

bool IsKeypadDigitOrPoint(NamedKey name) {
    return name >= NamedKey::Keypad8 && name <= NamedKey::KeypadPeriod;
}

TEST(KeyTable, NumLockChangesOnlyTheKeypadsDigitsAndPoint) {
    const KeyModifiers off{}, on{false, false, true};
    for (auto n = static_cast<int>(NamedKey::F1); n <= static_cast<int>(NamedKey::Escape); ++n) {
        const auto name = static_cast<NamedKey>(n);
        const KeyAction withoutNumLock = KeyFromNamed(name, 0, off);
        const KeyAction withNumLock = KeyFromNamed(name, 0, on);
        EXPECT_NE(withoutNumLock.kind, KeyAction::Kind::None) << n;
        if (IsKeypadDigitOrPoint(name))
            EXPECT_EQ(withNumLock.kind, KeyAction::Kind::None) << n;
        else
            EXPECT_EQ(withNumLock, withoutNumLock) << n;
    }
}

}  // namespace
}  // namespace curvarium
