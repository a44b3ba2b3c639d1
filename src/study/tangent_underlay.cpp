#include "study/tangent_underlay.h"

#include <algorithm>

#include "core/program.h"

namespace curvarium {

void TangentUnderlay::Save(Program& program, TangentBand band,
                           std::span<const PixelSegment> segments) {
    Pc& pc = program.pc;
    KeepRoom(pc, segments);
    for (const PixelSegment& s : segments) {
        lineCount_ += pc.LinePixels(s.x1, s.y1, s.x2, s.y2, std::span(indices_).subspan(lineCount_),
                                    std::span(values_).subspan(lineCount_));
    }
    SaveStatusRow(program, band);
}

void TangentUnderlay::SaveAndDraw(Program& program, TangentBand band,
                                  std::span<const PixelSegment> segments, int colour) {
    Pc& pc = program.pc;
    KeepRoom(pc, segments);
    // The status row first: the lines may cross it.
    SaveStatusRow(program, band);
    walked_.resize(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PixelSegment& s = segments[i];
        lineCount_ += pc.DrawLineKeeping(s.x1, s.y1, s.x2, s.y2, colour,
                                         std::span(indices_).subspan(lineCount_),
                                         std::span(values_).subspan(lineCount_), &walked_[i]);
    }
    drawnKeeping_ = true;
}

void TangentUnderlay::KeepRoom(const Pc& pc, std::span<const PixelSegment> segments) {
    saved_ = false;
    const std::size_t room = pc.frame().MaxLinePixels() * segments.size();
    if (indices_.size() < room) {
        indices_.resize(room);
        values_.resize(room);
    }
    lineCount_ = 0;
    lines_.assign(segments.begin(), segments.end());
    drawnKeeping_ = false;
}

void TangentUnderlay::SaveStatusRow(Program& program, TangentBand band) {
    Pc& pc = program.pc;
    // The status row, where the walk writes the slope while the tangent is shown: its pixels and
    // the text cells wholly inside the band. Without the study strip this piece of a few
    // kilobytes is still kept, so that the tangents do not pile up on the graph.
    const int cellHeight = pc.cellHeight();
    const int statusTop = (program.profile.textRows - 1) * cellHeight;
    statusRow_.capacityWords =
        program.buffers.studyStrip
            ? program.buffers.studyStrip->capacityWords
            : ImageBuffer::WordsNeeded(band.right - band.left + 1, cellHeight, 4);
    if (!pc.SaveRect(band.left, statusTop, band.right, statusTop + cellHeight - 1, statusRow_))
        return;
    saved_ = true;
}

void TangentUnderlay::Draw(Program& program, int colour) {
    program.pc.SetPixels(std::span(indices_).first(lineCount_), colour);
}

bool TangentUnderlay::StatusRowChangedOutside(const Program& program, CellSpan rewritten) const {
    const FrameBuffer& frame = program.pc.frame();
    const int cellWidth = program.pc.cellWidth();
    // The piece's pixel columns left and right of the rewritten cells, relative to its left edge.
    const int left = statusRow_.left, width = statusRow_.width;
    const int beforeEnd = std::clamp((rewritten.first - 1) * cellWidth - left, 0, width);
    const int afterStart = std::clamp(rewritten.last * cellWidth - left, 0, width);
    const std::uint8_t* screen = frame.pixels().data();
    const auto stride = static_cast<std::size_t>(frame.width());
    for (int r = 0; r < statusRow_.height; ++r) {
        const std::uint8_t* saved = statusRow_.pixels.data() + static_cast<std::size_t>(r * width);
        const std::uint8_t* now = screen + static_cast<std::size_t>(statusRow_.top + r) * stride +
                                  static_cast<std::size_t>(left);
        if (!std::equal(saved, saved + beforeEnd, now)) return true;
        if (!std::equal(saved + afterStart, saved + width, now + afterStart)) return true;
    }
    return false;
}

bool TangentUnderlay::Restore(Program& program, CellSpan rewritten) {
    if (!saved_) return false;
    saved_ = false;
    if (drawnKeeping_) {
        program.pc.RestoreLinePixels(std::span(indices_).first(lineCount_),
                                     std::span(values_).first(lineCount_), walked_);
    } else {
        program.pc.RestoreLinePixels(std::span(indices_).first(lineCount_),
                                     std::span(values_).first(lineCount_), lines_);
    }
    // Putting the status row back makes every cell of it be drawn again at the next print, a
    // good part of the walk's time: it is only done when the row changed where the next column
    // does not write it anyway (the pause prompt, a long slope), and then whole, over the text
    // written after the save.
    if (!StatusRowChangedOutside(program, rewritten)) return true;
    program.pc.PutRect(statusRow_.left - statusRow_.offsetX, statusRow_.top - statusRow_.offsetY,
                       statusRow_, PutMode::Replace);
    return true;
}

}  // namespace curvarium
