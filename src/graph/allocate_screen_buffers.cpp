#include "graph/allocate_screen_buffers.h"

#include "core/failure_trap.h"
#include "core/program.h"

namespace curvarium {

void AllocateScreenBuffers(Program& program) {
    ScreenBuffers& b = program.buffers;
    Pc& pc = program.pc;
    const DisplayProfile& p = program.profile;
    if (program.options.screenSaveEnabled) {
        const int sizes[4] = {p.stripWords, p.extraStripWords, p.extraStripWords,
                              p.extraStripWords};
        for (std::size_t i = 0; i < 4; ++i) {
            if (sizes[i] == 0) continue;  // the CGA modes keep the whole graph in strip 1
            b.graphStrips[i] = pc.AllocateImageBuffer(sizes[i], MemoryUse::GraphStrip);
            if (!b.graphStrips[i]) {
                FailureTrap(program);
                // Strips already obtained are of no use without the others: give them back.
                for (auto& strip : b.graphStrips) strip.reset();
                break;
            }
        }
    }
    // If even this fails the studies go on without saving their rectangle.
    b.studyStrip = pc.AllocateImageBuffer(p.studyBufferWords, MemoryUse::StudyStrip);
}

}  // namespace curvarium
