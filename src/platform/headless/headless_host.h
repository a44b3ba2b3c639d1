#pragma once
// The headless backend: no window, a virtual clock (timed waits cost no real time) and keys
// from a script. Each time the program waits for a key, the next script items are played: shots
// are taken, {WAIT} lets a timed wait run out, and one key is pressed. When the script is used up
// and the program waits again, the shot "end" is taken and the run ends.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/pc/host.h"
#include "platform/pc/text_shot.h"

namespace curvarium {

class HeadlessHost : public Host {
  public:
    explicit HeadlessHost(std::vector<ScriptItem> script, std::string outDir = {});

    void Poll(Pc& pc) override;
    void Wait(Pc& pc, std::optional<std::uint64_t> deadlineMs) override;
    std::uint64_t NowMs() override { return static_cast<std::uint64_t>(clockMs_); }
    void Beep(Pc&) override {}  // the PC counts its beeps (Pc::beepCount)
    void Delay(Pc&, double ms) override { clockMs_ += ms; }
    // The audio graph is kept as lists of tones and names, for tests to read.
    bool AudioGraphOn() override { return audioGraph_; }
    void PlayTones(Pc&, std::span<const Tone> tones) override {
        toneLists_.emplace_back(tones.begin(), tones.end());
    }
    void StopTones(Pc&) override { ++toneStops_; }
    void Announce(Pc&, std::string_view utf8) override { announcements_.emplace_back(utf8); }

    // Text shots taken so far (UTF-8, one line per row, trailing blanks cut), by name.
    const std::map<std::string, std::string>& shots() const { return shots_; }
    // Writes NAME.txt, NAME.png and NAME.keys.json (what the wait asks for, key_prompt.h) into
    // the out folder (when one was given) and keeps the text.
    void TakeShot(const Pc& pc, const std::string& name);
    bool finished() const { return next_ >= script_.size() && !armed_; }
    // Adds items at the end of the script, for a driver that makes up the keys as the run goes.
    void Append(const std::vector<ScriptItem>& items);
    // The whole script so far, and how many of its items have been played.
    const std::vector<ScriptItem>& script() const { return script_; }
    std::size_t played() const { return next_; }
    void SetAudioGraph(bool on) { audioGraph_ = on; }
    const std::vector<std::vector<Tone>>& toneLists() const { return toneLists_; }
    int toneStops() const { return toneStops_; }
    const std::vector<std::string>& announcements() const { return announcements_; }

  private:
    void ArmPolls();

    std::vector<ScriptItem> script_;
    std::string outDir_;
    std::size_t next_ = 0;
    bool armed_ = false;  // a {POLLS n} key is counting down
    int pollsLeft_ = 0;
    double clockMs_ = 0;
    std::map<std::string, std::string> shots_;
    bool audioGraph_ = false;
    std::vector<std::vector<Tone>> toneLists_;
    int toneStops_ = 0;
    std::vector<std::string> announcements_;
};

}  // namespace curvarium
