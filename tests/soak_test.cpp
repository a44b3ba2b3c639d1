// The soak driver itself: a seed makes the same session every time, and the script it writes
// replays that session exactly; the invariants catch what they are meant to.

#include <gtest/gtest.h>

#include <string>

#include "platform/script.h"
#include "soak/report_check.h"
#include "soak/soak_session.h"

namespace curvarium::soak {
namespace {

TEST(Soak, ASeedMakesTheSameSessionAndItsScriptReplaysIt) {
    for (std::uint64_t seed : {3u, 11u, 20u, 27u, 36u}) {
        const SessionSetup setup = SetupFromSeed(seed, 400);
        const SessionResult first = RunSession(setup);
        EXPECT_EQ(first.findingKind, "") << first.finding;
        const SessionResult again = RunSession(setup);
        EXPECT_EQ(ScriptText(again.script), ScriptText(first.script)) << seed;

        // Through the script text, as curvarium-script would read it.
        ScriptParseResult parsed = ParseScript(ScriptText(first.script));
        ASSERT_TRUE(parsed.ok) << parsed.error << " at " << parsed.errorLine << ":"
                               << parsed.errorColumn;
        const SessionResult replayed = RunSession(setup, &parsed.items);
        EXPECT_EQ(replayed.findingKind, "") << replayed.finding;
        EXPECT_EQ(replayed.polls, first.polls) << seed;
        EXPECT_EQ(replayed.printerBytes, first.printerBytes) << seed;
        EXPECT_EQ(replayed.finalScreen, first.finalScreen) << seed;
    }
}

TEST(Soak, EveryCharacterAKeyMixTypesSurvivesTheScriptText) {
    std::vector<ScriptItem> items;
    for (int c = 1; c <= 254; ++c) {
        items.push_back(
            {ScriptItem::Kind::Press, Key::Char(static_cast<std::uint8_t>(c)), 0, {}, 0, 0});
    }
    for (int s = scan::kF1; s <= scan::kF10; ++s)
        items.push_back(
            {ScriptItem::Kind::Press, Key::Scan(static_cast<std::uint8_t>(s)), 0, {}, 0, 0});
    items.push_back({ScriptItem::Kind::Polls, Key::Char(ch::kEsc), 17, {}, 0, 0});
    items.push_back({ScriptItem::Kind::Wait, {}, 0, {}, 0, 0});
    ScriptParseResult parsed = ParseScript(ScriptText(items));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.items.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(parsed.items[i].kind, items[i].kind) << i;
        EXPECT_EQ(parsed.items[i].key, items[i].key) << i << " code " << int(items[i].key.code);
        EXPECT_EQ(parsed.items[i].polls, items[i].polls) << i;
    }
}

TEST(Soak, NonFiniteWordsAreTheOnesANumberFormatWrites) {
    EXPECT_TRUE(HoldsNonFiniteWord("f(1)=nan"));
    EXPECT_TRUE(HoldsNonFiniteWord("x = -inf "));
    EXPECT_TRUE(HoldsNonFiniteWord("+INF"));
    EXPECT_FALSE(HoldsNonFiniteWord("inferior"));
    EXPECT_FALSE(HoldsNonFiniteWord("Puntos de inflexi\xa2n"));
    EXPECT_FALSE(HoldsNonFiniteWord("infinito"));
    EXPECT_FALSE(HoldsNonFiniteWord("banana"));
}

}  // namespace
}  // namespace curvarium::soak
