/*
 * Runs one session and turns its outcome into a SessionResult. SetupFromSeed draws the PC's
 * fittings, and RunSession builds PC, host, program and printer from them and starts the program.
 * From then on control comes back through SoakHost: its Wait checks the invariants, makes up keys
 * when the inner host's script has run out and lets the inner host play them. A session normally
 * ends by an exception thrown through the program, RunEnded or SoakFinding, which RunSession
 * catches. The host must be given its Program before the run, because both keys and invariants are
 * taken from it.
 */
#include "soak/soak_session.h"

#include <memory>
#include <sstream>

#include "app/startup.h"
#include "core/program.h"
#include "platform/headless/headless_host.h"
#include "platform/pc/pc.h"
#include "platform/printing/printers.h"
#include "platform/shell/system_shell.h"
#include "soak/invariants.h"
#include "soak/key_mix.h"
#include "soak/report_check.h"
#include "soak/screen_context.h"
#include "soak/soak_findings.h"
#include "soak/soak_random.h"

namespace curvarium::soak {
namespace {

// The headless host with the soak around it: keys are made up as the program asks for them,
// the invariants are checked at every wait, and polls without a wait are counted.
class SoakHost : public Host {
  public:
    // The key generator starts from a value derived from the seed, while SetupFromSeed uses the
    // seed itself, so the keys don't repeat the draws that chose the setup. Changing the formula
    // changes the keys of every seed.
    SoakHost(const SessionSetup& setup, SessionResult& result,
             const std::vector<ScriptItem>* replay)
        : inner_(replay ? *replay : std::vector<ScriptItem>{}),
          random_(setup.seed * 0x9E3779B97F4A7C15ull + 1),
          keys_(setup.keys),
          result_(result),
          replaying_(replay != nullptr) {}

    void SetProgram(const Program* program) { program_ = program; }
    const HeadlessHost& inner() const { return inner_; }

    // Only Wait sets the count back to zero. The 200000th poll in a row still passes and the next
    // one throws.
    void Poll(Pc& pc) override {
        ++result_.polls;
        if (++pollsSinceWait_ > kMostPollsWithoutWait)
            throw SoakFinding("hang", std::to_string(pollsSinceWait_) +
                                          " keyboard polls without waiting for a key");
        inner_.Poll(pc);
    }
    // Checks the state that the previous key left behind before any new key is played, so a
    // finding points at keyAtLastWait_. New keys are made up only when the inner script is used
    // up.
    void Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) override {
        if (pollsSinceWait_ > result_.mostPollsWithoutWait)
            result_.mostPollsWithoutWait = pollsSinceWait_;
        pollsSinceWait_ = 0;
        if (program_) {
            invariants_.AtWait(*program_, keyAtLastWait_);
            ++result_.waits[static_cast<std::size_t>(ContextOf(pc))];
            if (!program_->study.studyOption.empty()) ++result_.studyWaits;
        }
        if (inner_.finished()) {
            // A replay ends with its script and never gets made-up keys.
            if (replaying_ || !program_) throw RunEnded(0);
            // Tested only between batches, so a session can exceed its budget: at 998 of 1000 keys
            // a batch of five is still played whole, giving 1003.
            if (pressed_ >= static_cast<std::uint64_t>(keys_)) {
                WayBackToTheMenu(pc);
                return;
            }
            std::vector<ScriptItem> items;
            while (items.empty()) items = NextKeys(*program_, deadlineMs.has_value(), random_);
            for (const ScriptItem& item : items)
                if (item.kind != ScriptItem::Kind::Wait) ++pressed_;
            inner_.Append(items);
            // Recorded before the keys are played, so that a crash while the program handles one
            // finds it already in the live script.
            AppendLiveScript(items);
        }
        Played(pc, deadlineMs);
    }

    // Lets the inner host play the next item and notes the key it pressed.
    void Played(Pc& pc, std::optional<std::uint64_t> deadlineMs) {
        // The items between the two played() counts are those this wait consumed. The last key
        // among them is kept for the next invariant check; if there was none, the reset leaves it
        // empty.
        const std::size_t before = inner_.played();
        inner_.Wait(pc, deadlineMs);
        keyAtLastWait_.reset();
        for (std::size_t i = before; i < inner_.played(); ++i)
            if (inner_.script()[i].kind == ScriptItem::Kind::Press ||
                inner_.script()[i].kind == ScriptItem::Kind::Polls)
                keyAtLastWait_ = inner_.script()[i].key;
    }
    std::uint64_t NowMs() override { return inner_.NowMs(); }
    void Beep(Pc& pc) override { inner_.Beep(pc); }
    void Delay(Pc& pc, double ms) override { inner_.Delay(pc, ms); }
    std::uint64_t pressed() const { return pressed_; }

    // At the end of a session the student wants the menu back: M, ESC, N and 0 in turn must lead
    // there from wherever the session stopped, or the program has trapped the user.
    void WayBackToTheMenu(Pc& pc) {
        if (ContextOf(pc) == ScreenContext::Menu) throw RunEnded(0);
        static constexpr Key kWayBack[] = {Key::Char('M'), Key::Char(ch::kEsc), Key::Char('N'),
                                           Key::Char('0')};
        // wayBackKeys_ lasts across waits, since each call presses a single key and returns to the
        // program. The limit of 200 gives 50 rounds of the four keys.
        if (wayBackKeys_ >= kMostKeysBackToTheMenu)
            throw SoakFinding("stuck", "no way back to the menu after " +
                                           std::to_string(wayBackKeys_) + " keys of M, ESC, N, 0");
        const Key key = kWayBack[wayBackKeys_++ % 4];
        const std::vector<ScriptItem> items = {{ScriptItem::Kind::Press, key, 0, {}, 0, 0}};
        inner_.Append(items);
        AppendLiveScript(items);
        ++pressed_;
        Played(pc, std::nullopt);
    }

  private:
    HeadlessHost inner_;
    SoakRandom random_;
    int keys_;
    SessionResult& result_;
    const Program* program_ = nullptr;
    Invariants invariants_;
    std::uint64_t pollsSinceWait_ = 0;
    std::uint64_t pressed_ = 0;
    bool replaying_;
    std::optional<Key> keyAtLastWait_;
    int wayBackKeys_ = 0;
};

// The screen copy of the CGA report goes nowhere: the soak only looks at the printer's bytes.
class NoScreenCopy : public ScreenPrintService {
  public:
    bool PrintScreen(const Pc&) override { return true; }
};

// Slots are used as indices directly and kFieldCount itself is included, so fieldText needs at
// least kFieldCount + 1 entries. Empty fields are left out.
std::vector<std::string> FunctionTexts(const Program& program) {
    std::vector<std::string> texts;
    for (int slot = kFirstFunctionField; slot <= kFieldCount; ++slot)
        if (!program.params.fieldText[static_cast<std::size_t>(slot)].empty())
            texts.push_back(program.params.fieldText[static_cast<std::size_t>(slot)]);
    return texts;
}

}  // namespace

// The order of the draws is part of what a seed means: adding, removing or moving one changes the
// setups that known seeds produce.
SessionSetup SetupFromSeed(std::uint64_t seed, int keys) {
    SoakRandom random(seed);
    SessionSetup setup;
    setup.seed = seed;
    setup.keys = keys;
    setup.adapter = random.Pick(std::vector<std::string>{"VGA", "VGA", "VGA", "VGA", "EGA", "EGA",
                                                         "CGA", "CGA", "CGA", "NONE"});
    // NONE is one of ten choices and four fifths of those become VGA, which leaves about 2% NONE
    // and 48% VGA.
    if (setup.adapter == "NONE" && random.Percent(80)) setup.adapter = "VGA";
    setup.letter = random.Pick(
        std::vector<std::string>{"", "", "", "E", "C", "1", "2", "R", "M", "N", "e", "x", "RM"});
    setup.lowMemory = random.Percent(15);
    // Picks one of the first six image buffers: a draw of 2 sets bit 2, the third buffer. The
    // second draw below is independent and may hit the same bit.
    if (random.Percent(15)) setup.failingAllocations = 1ull << random.Between(0, 5);
    if (random.Percent(5)) setup.failingAllocations |= 1ull << random.Between(0, 5);
    // The weights add up to 100, so they read as percentages: draws 1 to 65 leave the printer
    // working, 66 to 80 put it offline and 81 to 100 make it fail.
    switch (random.Weighted({65, 15, 20})) {
        case 1:
            setup.printerOffline = true;
            break;
        case 2:
            setup.printerFailsAt = static_cast<std::uint64_t>(random.Between(0, 400));
            break;
        default:
            break;
    }
    return setup;
}

// Past the adapter, names only what differs from a plain PC. A failingAllocations of 5 has bits 0
// and 2 set and comes out as "--failing-allocations 1,3".
std::string ReplayOptions(const SessionSetup& setup) {
    std::ostringstream out;
    out << "--adapter " << setup.adapter;
    if (!setup.letter.empty()) out << " --letter '" << setup.letter << "'";
    if (setup.lowMemory) out << " --low-memory";
    if (setup.failingAllocations) {
        out << " --failing-allocations ";
        bool first = true;
        for (int n = 1; n <= 64; ++n)
            if ((setup.failingAllocations >> (n - 1)) & 1) {
                out << (first ? "" : ",") << n;
                first = false;
            }
    }
    if (setup.printerOffline) out << " --printer-offline";
    // Tests whether a limit is present, not its value, so a limit of 0 bytes is written too.
    if (setup.printerFailsAt) out << " --printer-fails-at " << *setup.printerFailsAt;
    return out.str();
}

SessionResult RunSession(const SessionSetup& setup, const std::vector<ScriptItem>* replay) {
    SessionResult result;
    PcSettings settings;
    settings.adapter = AdapterNamed(setup.adapter).value_or(Adapter::Vga);
    settings.lowMemory = setup.lowMemory;
    settings.failingAllocations = setup.failingAllocations;
    Pc pc(settings);
    SoakHost host(setup, result, replay);
    pc.AttachHost(&host);
    Program program(pc, setup.letter);
    host.SetProgram(&program);

    auto printer = std::make_unique<CheckingPrinter>(
        [&program] { return FunctionTexts(program); },
        setup.printerOffline ? std::optional<std::uint64_t>(0) : setup.printerFailsAt);
    // The PC takes over the printer on the next line; this pointer is kept to read the printer's
    // counts and fault after the run.
    CheckingPrinter* checking = printer.get();
    pc.SetPrinter(std::move(printer));
    pc.SetScreenPrintService(std::make_unique<NoScreenCopy>());
    pc.SetCommandInterpreter(MakeSystemShell(setup.shell));

    const std::string header = "# soak seed " + std::to_string(setup.seed) + ": curvarium-script " +
                               ReplayOptions(setup) + "\n";
    // In a replay all items are known here and none are appended later; otherwise the script
    // starts empty and Wait fills it.
    StartLiveScript(header, host.inner().script());
    try {
        RunProgram(program);
    } catch (const RunEnded&) {
        // With made-up keys, the host throws RunEnded only once the budget is pressed, so a lower
        // count means that the program ended the run.
        result.programEnded = host.pressed() < static_cast<std::uint64_t>(setup.keys);
    } catch (const SoakFinding& finding) {
        result.findingKind = finding.kind();
        result.finding = finding.detail();
    }
    StopLiveScript();
    // A finding thrown during the run takes precedence over a printer fault.
    if (result.findingKind.empty() && !checking->fault().empty()) {
        result.findingKind = "printer";
        result.finding = checking->fault();
    }
    // pressed() counts made-up keys and stays 0 in a replay, so played items are counted there.
    result.keys = replay ? host.inner().played() : host.pressed();
    result.reports = checking->reportsOpened();
    result.printerBytes = checking->bytesTaken();
    result.finalScreen = TextShot(pc);
    const auto& script = host.inner().script();
    // Cuts off keys that were made up but not yet played when the session ended, so the replay
    // stops where the session did.
    result.script.assign(script.begin(),
                         script.begin() + static_cast<std::ptrdiff_t>(host.inner().played()));
    return result;
}

}  // namespace curvarium::soak
