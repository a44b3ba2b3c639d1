#pragma once
// The screen under the derivative graph's moving tangent. The walk saves the tangent's band
// before drawing and puts it back after the column; a whole band is up to 201 pixel columns by
// the full screen height, copied twice at every column. Between the save and the put only the
// two lines and the status row change, so this keeps just the pixels under the lines and the
// band's part of the status row: by the time the walk next waits for a key, the screen is
// exactly what putting back the whole band would have left.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/pc/image_buffer.h"
#include "platform/pc/pc.h"
#include "study/tangent.h"

namespace curvarium {

struct Program;

// A line from pixel (x1, y1) to pixel (x2, y2).
using PixelSegment = Pc::Line;

class TangentUnderlay {
  public:
    // Saves what lies under the segments and under the band's part of the status row.
    void Save(Program& program, TangentBand band, std::span<const PixelSegment> segments);
    // Save and Draw in one: each line drawn as what lies under it is kept.
    void SaveAndDraw(Program& program, TangentBand band, std::span<const PixelSegment> segments,
                     int colour);
    // Draws the segments given to the last Save in a colour: the same pixels as drawing each line.
    void Draw(Program& program, int colour);
    // The status-row cells (first..last) that the walk writes again at its next column, before
    // anything waits for a key, or that it clears when it ends.
    struct CellSpan {
        int first;
        int last;
    };
    // Puts the saved screen back; false when nothing was saved. What is left different from the
    // whole band's put is only inside the rewritten cells, which the walk writes again before
    // anyone can see them.
    bool Restore(Program& program, CellSpan rewritten);

  private:
    void KeepRoom(const Pc& pc, std::span<const PixelSegment> segments);
    void SaveStatusRow(Program& program, TangentBand band);
    bool StatusRowChangedOutside(const Program& program, CellSpan rewritten) const;

    // The pixels of the lines and what was under them, the first lineCount_ of each; kept
    // between columns, so that their storage is reused.
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint8_t> values_;
    std::vector<PixelSegment> lines_;  // the lines the pixels came from
    // Their ends as walked, when SaveAndDraw drew them.
    std::vector<std::optional<PixelLineEnds>> walked_;
    bool drawnKeeping_ = false;
    ImageBuffer statusRow_;
    std::size_t lineCount_ = 0;
    bool saved_ = false;
};

}  // namespace curvarium
