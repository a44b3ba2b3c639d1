// A keyboard buffer flooded past its 64 keys keeps the PC's behaviour (the keys past it are
// dropped) but never loses an ESC: the long operations look for it to stop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_harness.h"
#include "platform/headless/headless_host.h"
#include "platform/pc/pc.h"

namespace curvarium {
namespace {

std::vector<Key> Pending(Pc& pc) {
    std::vector<Key> keys;
    while (auto key = pc.PollKey()) keys.push_back(*key);
    return keys;
}

TEST(KeyFlood, KeysPastTheBufferAreDroppedButAnEscTakesTheNewestPlace) {
    Pc pc;
    for (int i = 0; i < 64; ++i) pc.PushKey(Key::Char(static_cast<std::uint8_t>('A' + i % 26)));
    pc.PushKey(Key::Char('Z'));  // dropped
    pc.PushKey(Key::Char(ch::kEsc));
    pc.PushKey(Key::Char(ch::kEsc));  // one ESC at the end is enough: this one is dropped
    pc.PushKey(Key::Char('Y'));       // dropped
    std::vector<Key> keys = Pending(pc);
    ASSERT_EQ(keys.size(), 64u);
    for (int i = 0; i < 63; ++i)
        EXPECT_TRUE(
            keys[static_cast<std::size_t>(i)].IsChar(static_cast<std::uint8_t>('A' + i % 26)))
            << i;
    EXPECT_TRUE(keys.back().IsChar(ch::kEsc));
    EXPECT_EQ(pc.keyPresses(), 68u);
}

TEST(KeyFlood, AnExtendedKeyWithTheEscCodeIsNotAnEsc) {
    Pc pc;
    for (int i = 0; i < 64; ++i) pc.PushKey(Key::Char('A'));
    pc.PushKey(Key::Scan(ch::kEsc));
    EXPECT_TRUE(Pending(pc).back().IsChar('A'));
}

// Floods the keyboard once, at a given keyboard poll, with keys and then one ESC, all within the
// same poll: faster than the program takes them.
class FloodingHost : public Host {
  public:
    FloodingHost(const std::string& keys, std::uint64_t atPoll, int floodKeys)
        : inner_(ParseScript(keys).items), atPoll_(atPoll), floodKeys_(floodKeys) {}
    void Poll(Pc& pc) override {
        if (++polls_ == atPoll_) {
            for (int i = 0; i < floodKeys_; ++i) pc.PushKey(Key::Char('7'));
            pc.PushKey(Key::Char(ch::kEsc));
        }
        inner_.Poll(pc);
    }
    void Wait(Pc& pc, std::optional<std::uint64_t> deadline) override { inner_.Wait(pc, deadline); }
    std::uint64_t NowMs() override { return inner_.NowMs(); }
    void Beep(Pc& pc) override { inner_.Beep(pc); }
    void Delay(Pc& pc, double ms) override { inner_.Delay(pc, ms); }
    const HeadlessHost& inner() const { return inner_; }

  private:
    HeadlessHost inner_;
    std::uint64_t polls_ = 0;
    std::uint64_t atPoll_;
    int floodKeys_;
};

TEST(KeyFlood, AnEscTypedBehindAFloodStillInterruptsTheTrace) {
    for (int flood : {10, 63, 64, 200}) {
        Pc pc;
        FloodingHost host(std::string(testing::kThroughTitles) + "x^2-2{ENTER}{SHOT after}", 40,
                          flood);
        pc.AttachHost(&host);
        Program program(pc);
        try {
            RunProgram(program);
        } catch (const RunEnded&) {
        }
        const std::string shot = host.inner().shots().at("after");
        EXPECT_NE(shot.find("|Continúa Menú"), std::string::npos) << flood << " keys\n" << shot;
        EXPECT_LT(program.plot.plotColumn, 620) << "the trace stopped at the ESC";
    }
}

}  // namespace
}  // namespace curvarium
