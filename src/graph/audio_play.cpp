#include "graph/audio_play.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/study_procedures.h"
#include "graph/audio_graph.h"
#include "graph/report.h"
#include "platform/pc/key.h"
#include "ui/key_prompts.h"

namespace curvarium {
namespace {

// The silence between two curves, so that the next name is heard apart.
constexpr double kGapMs = 400;

CurveColumns Axes(const Program& program) {
    CurveColumns curve;
    curve.step = program.profile.pixelStep;
    curve.yLower = program.params.yLower;
    curve.yUpper = program.params.yUpper;
    curve.originX = program.plane.originX;
    return curve;
}

// Plays the list and waits until it has ended; false when ESC stopped it.
bool PlayToEnd(Program& program, const std::vector<Tone>& tones, double afterMs) {
    Pc& pc = program.pc;
    pc.PlayTones(tones);
    const auto end = pc.NowMs() + static_cast<std::uint64_t>(std::ceil(ListEndMs(tones) + afterMs));
    for (;;) {
        const std::uint64_t now = pc.NowMs();
        if (now >= end) return true;
        // The curve's own wait: ESC stops it (the screen and its keys come back after it).
        PromptKeys(program, {EscKey("Parar")});
        pc.WaitKeyPress(static_cast<double>(end - now) / 1000.0);
        while (const std::optional<Key> key = pc.PollKey()) {
            if (key->IsChar(ch::kEsc)) {
                pc.StopTones();
                return false;
            }
        }
    }
}

bool IsDerivedCurveShown(const Program& program) {
    const std::string& option = program.study.studyOption;
    return option == "F" || option == "G" || option == "H";
}

void ListenToDerivedCurve(Program& program) {
    const std::string& option = program.study.studyOption;
    CurveColumns curve = Axes(program);
    curve.values = program.results.resultY;
    curve.flags = program.results.derivedMarks;
    // The ends are not part of a derived curve: its first and last points need a neighbour.
    curve.firstColumn = kFirstColumn + curve.step;
    curve.lastColumn = kLastColumn - curve.step;
    program.pc.Announce(option == "H"   ? "Función integral"
                        : option == "G" ? "Función derivada segunda"
                                        : "Función derivada");
    PlayToEnd(program, SweepTones(curve), 0);
}

// The kind of point a study pauses at, by the mark its row says it leaves in the column flags.
std::optional<PointKind> PausePointKind(const Program& program) {
    const StudyReportList* list = ListOfLastStudy(program);
    if (!list) return std::nullopt;
    switch (list->mark) {
        case 'G':  // the curve meets the level typed
        case 'C':
            return PointKind::Intersection;
        case 'A':
            return PointKind::Root;
        case 'N':
            return PointKind::Discontinuity;
        case 'X':
            return PointKind::Maximum;
        case 'I':
            return PointKind::Minimum;
        case 'F':
            return PointKind::Inflection;
        default:
            return std::nullopt;
    }
}

}  // namespace

CurveColumns PlottedCurve(const Program& program, int slot) {
    CurveColumns curve = Axes(program);
    curve.values = program.columns.values.Slot(slot);
    curve.flags = program.columns.flags.Slot(slot);
    return curve;
}

bool IsListenKey(Program& program, const Key& key) {
    return key.IsScan(scan::kF2) && program.pc.AudioGraphOn();
}

void ListenToGraph(Program& program) {
    if (IsDerivedCurveShown(program)) {
        ListenToDerivedCurve(program);
        return;
    }
    static constexpr const char* kNames[] = {"F(x)", "G(x)", "H(x)", "I(x)", "J(x)"};
    bool first = true;
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        if (program.params.drawnText[static_cast<std::size_t>(slot)].empty()) continue;
        const CurveColumns curve = PlottedCurve(program, slot);
        if (!first && !PlayToEnd(program, {}, kGapMs)) return;
        first = false;
        program.pc.Announce(kNames[slot - kFirstSlot]);
        if (!PlayToEnd(program, SweepTones(curve), 0)) return;
    }
}

void SoundCursor(Program& program, float y, float column) {
    if (!program.pc.AudioGraphOn()) return;
    program.pc.PlayTones(CursorTone(y, column, program.params.yLower, program.params.yUpper));
}

void SoundPausePoint(Program& program, int column) {
    if (!program.pc.AudioGraphOn()) return;
    const std::optional<PointKind> kind = PausePointKind(program);
    if (!kind) return;
    const int slot = program.study.activeSlots[1];
    if (slot < kFirstSlot || slot > kLastSlot) return;
    const float y = program.columns.flags.at(slot, column) == 'N'
                        ? (program.params.yLower + program.params.yUpper) / 2
                        : program.columns.values.at(slot, column);
    program.pc.PlayTones(PointSound(*kind, y, static_cast<float>(column), program.params.yLower,
                                    program.params.yUpper));
}

}  // namespace curvarium
