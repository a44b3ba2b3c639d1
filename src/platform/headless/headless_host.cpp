/*
 * Plays a script of keys, waits and shots against the program on a virtual clock. Wait consumes
 * items until a key is pushed or a timed wait runs out, while Poll delivers only a key whose
 * countdown ArmPolls has started. Both move next_ forward, and ArmPolls must follow each such move
 * that returns to the program, or a {POLLS n} item next in line would not count down.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/pc/key_prompt.h"
#include "platform/pc/pc.h"
#include "platform/pc/render.h"
#include "platform/picture/png_writer.h"

namespace curvarium {

HeadlessHost::HeadlessHost(std::vector<ScriptItem> script, std::string outDir)
    : script_(std::move(script)), outDir_(std::move(outDir)) {
    ArmPolls();
}

void HeadlessHost::ArmPolls() {
    // The armed_ check keeps a countdown that is already running from being reset when Append
    // calls this.
    if (!armed_ && next_ < script_.size() && script_[next_].kind == ScriptItem::Kind::Polls) {
        armed_ = true;
        pollsLeft_ = script_[next_].polls;
    }
}

void HeadlessHost::Append(const std::vector<ScriptItem>& items) {
    script_.insert(script_.end(), items.begin(), items.end());
    ArmPolls();
}

void HeadlessHost::TakeShot(const Pc& pc, const std::string& name) {
    std::string text = TextShot(pc);
    shots_[name] = text;
    if (outDir_.empty()) return;
    std::filesystem::path dir(outDir_);
    std::ofstream(dir / (name + ".txt"), std::ios::binary) << text;
    WritePng((dir / (name + ".png")).string(), RenderScreen(pc, true));
    std::ofstream(dir / (name + ".keys.json"), std::ios::binary)
        << KeyPromptJson(pc.keyPrompt(), pc.keyPromptFresh()) << "\n";
}

void HeadlessHost::Poll(Pc& pc) {
    // The count drops before it is compared, so {POLLS 3} lets two polls pass and pushes its key
    // on the third.
    if (!armed_ || --pollsLeft_ > 0) return;
    armed_ = false;
    pc.PushKey(script_[next_].key);
    ++next_;
    ArmPolls();
}

void HeadlessHost::Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) {
    for (;;) {
        // Reached also when the last items were shots, or waits without a deadline.
        if (next_ >= script_.size()) {
            TakeShot(pc, "end");
            throw RunEnded(0);
        }
        ScriptItem& item = script_[next_];
        switch (item.kind) {
            case ScriptItem::Kind::Shot:
                TakeShot(pc, item.name);
                ++next_;
                continue;
            case ScriptItem::Kind::Wait:
                ++next_;
                if (deadlineMs) {
                    // The clock never goes backwards here: a deadline of 500 met at 620 leaves it
                    // at 620.
                    clockMs_ = std::max(clockMs_, static_cast<double>(*deadlineMs));
                    ArmPolls();
                    return;
                }
                continue;  // nothing to run out: the program waits for a key without a limit
            case ScriptItem::Kind::Polls:
                // The program waits for a key before the polls came: the key arrives now.
                armed_ = false;
                [[fallthrough]];
            case ScriptItem::Kind::Press:
                pc.PushKey(item.key);
                ++next_;
                ArmPolls();
                return;
        }
    }
}

}  // namespace curvarium
